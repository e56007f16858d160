#include "ui/common/window_scale.h"

#include <algorithm>
#include <cmath>

namespace zenthoria::ui {

namespace {

// Ten thousandths are far below a pixel for any window a screen can hold, and keep a scale read
// from a DPI (144 / 96) from turning into 1.4999999.
double Rounded(double scale) {
    return std::round(scale * 10000.0) / 10000.0;
}

double MonitorScale(double monitorScale) {
    return Rounded(monitorScale > 0.0 ? monitorScale : 1.0);
}

// The start of a span of the given length inside [areaStart, areaStart + areaLength), as close to
// wanted as the area allows; a span longer than the area starts with it.
int Clamped(int wanted, int length, int areaStart, int areaLength) {
    const int latest = areaStart + areaLength - length;
    return std::max(areaStart, std::min(wanted, latest));
}

}  // namespace

int Scaled(int layoutPixels, double scale) {
    return static_cast<int>(std::lround(static_cast<double>(layoutPixels) * scale));
}

int ScaledFontSize(int layoutPixels, double scale) {
    // The small allowance keeps a product such as 12 * 1.25 from landing just below 15.
    const int size = static_cast<int>(std::floor(static_cast<double>(layoutPixels) * scale + 1e-6));
    return std::max(size, 1);
}

layout::Rect Scaled(const layout::Rect& rect, double scale) {
    const int left = Scaled(rect.left, scale);
    const int top = Scaled(rect.top, scale);
    return {left, top, Scaled(rect.left + rect.width, scale) - left,
            Scaled(rect.top + rect.height, scale) - top};
}

int Unscaled(int screenUnits, double scale) {
    // The layout pixel whose scaled span [Scaled(p), Scaled(p + 1)) holds the point.
    int layoutPixel = static_cast<int>(std::floor(static_cast<double>(screenUnits) / scale));
    while (Scaled(layoutPixel + 1, scale) <= screenUnits) {
        ++layoutPixel;
    }
    while (Scaled(layoutPixel, scale) > screenUnits) {
        --layoutPixel;
    }
    return layoutPixel;
}

WindowPlacement PlaceWindow(layout::Size layoutSize, double monitorScale,
                            const ScreenAreas& screen) {
    const layout::Rect& work = screen.workArea;
    double scale = MonitorScale(monitorScale);
    int width = Scaled(layoutSize.width, scale);
    int height = Scaled(layoutSize.height, scale);

    // A screen that reports no free area at all (as one being set up may) leaves nothing to fit
    // into: fitting it would give a scale of 0, at which no press can be placed in the layout.
    const bool noWorkArea = work.width <= 0 || work.height <= 0;
    if (noWorkArea || (width <= work.width && height <= work.height)) {
        // Centred on the whole desktop, the halves truncated toward zero.
        const int left = screen.desktop.left + (screen.desktop.width - width) / 2;
        const int top = screen.desktop.top + (screen.desktop.height - height) / 2;
        if (noWorkArea) {
            return {scale, {left, top, width, height}};
        }
        return {scale,
                {Clamped(left, width, work.left, work.width),
                 Clamped(top, height, work.top, work.height), width, height}};
    }

    const double fitting = std::min(static_cast<double>(work.width) / layoutSize.width,
                                    static_cast<double>(work.height) / layoutSize.height);
    // Rounded down, so that the rounded sizes still fit.
    scale = std::floor(fitting * 10000.0) / 10000.0;
    width = std::min(Scaled(layoutSize.width, scale), work.width);
    height = std::min(Scaled(layoutSize.height, scale), work.height);
    return {scale,
            {work.left + (work.width - width) / 2, work.top + (work.height - height) / 2, width,
             height}};
}

WindowPlacement PlaceWindowNear(layout::Size layoutSize, double monitorScale,
                                const ScreenAreas& screen, int suggestedLeft, int suggestedTop) {
    WindowPlacement placement = PlaceWindow(layoutSize, monitorScale, screen);
    const layout::Rect& work = screen.workArea;
    if (placement.scale != MonitorScale(monitorScale)) {
        return placement;
    }
    if (work.width <= 0 || work.height <= 0) {
        // Nothing to keep it inside: the system's corner stands.
        placement.frame.left = suggestedLeft;
        placement.frame.top = suggestedTop;
    } else {
        placement.frame.left = Clamped(suggestedLeft, placement.frame.width, work.left, work.width);
        placement.frame.top = Clamped(suggestedTop, placement.frame.height, work.top, work.height);
    }
    return placement;
}

WindowPlacement PlaceWindowOver(layout::Size layoutSize, const WindowPlacement& under) {
    const int width = Scaled(layoutSize.width, under.scale);
    const int height = Scaled(layoutSize.height, under.scale);
    const auto centred = [](int start, int length, int ownLength) {
        return start + static_cast<int>(std::lround((length - ownLength) / 2.0));
    };
    return {under.scale,
            {centred(under.frame.left, under.frame.width, width),
             centred(under.frame.top, under.frame.height, height), width, height}};
}

}  // namespace zenthoria::ui
