// JPEG decoding on Windows, by the Windows Imaging Component.
#include <windows.h>
// After windows.h, whose types it uses.
#include <wincodec.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "assets/asset_error.h"
#include "assets/jpeg_decoder.h"

// COM interfaces are released, never deleted: they have no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The codec's own scaling, which mingw-w64's wincodec.h does not declare; its layout is fixed by
// the Windows SDK's wincodec.idl.
MIDL_INTERFACE("3B16811B-6A43-4ec9-B713-3D5A0C13B940")
IWICBitmapSourceTransform : public IUnknown {
  public:
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(
        const WICRect* rectangle, UINT width, UINT height, WICPixelFormatGUID* format,
        WICBitmapTransformOptions transform, UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT * width, UINT * height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID * format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform,
                                                           BOOL * supported) = 0;
};
#pragma GCC diagnostic pop

namespace zenthoria::assets {
namespace {

constexpr IID kSourceTransformId = {
    0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

// The message codes that libjpeg gives the same failures, so that the player reads the same
// "JPEG error #N" on every platform. Failures libjpeg has no code for carry the codec's own
// error number, far above libjpeg's.
constexpr int kImageTooBig = 41;
constexpr int kInputEmpty = 42;
constexpr int kNotJpeg = 53;

// The same bounds as the libjpeg decoder: the game's largest picture is 1600 x 1200; a forged
// header must not ask for hundreds of megabytes.
constexpr UINT kMaxSide = 8192;
constexpr unsigned long long kMaxPixels = 16ULL * 1024 * 1024;

[[noreturn]] void Fail(int code) {
    throw AssetError("JPEG error #" + std::to_string(code));
}

void Check(HRESULT result) {
    if (FAILED(result)) {
        Fail(static_cast<int>(HRESULT_CODE(result)));
    }
}

// One COM interface pointer, released at the end of its scope.
template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    Interface** Out() { return &pointer_; }
    void** OutVoid() { return reinterpret_cast<void**>(&pointer_); }

  private:
    Interface* pointer_ = nullptr;
};

// COM for this thread during one decode; a thread that already has it keeps it as it was.
class ComScope {
  public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }

  private:
    HRESULT result_;
};

bool StartsLikeJpeg(std::span<const std::byte> data) {
    return data.size() >= 2 && data[0] == std::byte{0xff} && data[1] == std::byte{0xd8};
}

// The smallest size among the codec's cheap reduced scales that still covers the frame asked
// for; the full size when there is none or none is asked for.
bool ChooseReducedSize(IWICBitmapSourceTransform& transform, UINT fullWidth, UINT fullHeight,
                       int minWidth, int minHeight, UINT& width, UINT& height) {
    if (minWidth <= 0 && minHeight <= 0) {
        return false;
    }
    UINT bestWidth = fullWidth;
    UINT bestHeight = fullHeight;
    for (const UINT denominator : {8U, 4U, 2U}) {
        UINT trialWidth = (fullWidth + denominator - 1) / denominator;
        UINT trialHeight = (fullHeight + denominator - 1) / denominator;
        if (FAILED(transform.GetClosestSize(&trialWidth, &trialHeight))) {
            return false;
        }
        if (static_cast<long long>(trialWidth) >= minWidth &&
            static_cast<long long>(trialHeight) >= minHeight && trialWidth < bestWidth) {
            bestWidth = trialWidth;
            bestHeight = trialHeight;
            break;
        }
    }
    width = bestWidth;
    height = bestHeight;
    return bestWidth < fullWidth;
}

DecodedPicture NewPicture(UINT width, UINT height) {
    DecodedPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    return picture;
}

// Reads the frame at a reduced size through the codec's own scaling, as 24-bit BGR rows;
// false when the codec cannot, so that the caller decodes at full size.
bool DecodeReduced(IWICBitmapFrameDecode& frame, UINT width, UINT height, DecodedPicture& picture) {
    ComPointer<IWICBitmapSourceTransform> transform;
    if (FAILED(frame.QueryInterface(kSourceTransformId, transform.OutVoid()))) {
        return false;
    }
    UINT fullWidth = 0;
    UINT fullHeight = 0;
    Check(frame.GetSize(&fullWidth, &fullHeight));
    UINT reducedWidth = fullWidth;
    UINT reducedHeight = fullHeight;
    if (!ChooseReducedSize(*transform.Get(), fullWidth, fullHeight, static_cast<int>(width),
                           static_cast<int>(height), reducedWidth, reducedHeight)) {
        return false;
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(transform->GetClosestPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return false;
    }
    const UINT stride = (reducedWidth * 3 + 3) & ~3U;
    std::string rows(static_cast<std::size_t>(stride) * reducedHeight, '\0');
    if (FAILED(transform->CopyPixels(
            nullptr, reducedWidth, reducedHeight, &format, WICBitmapTransformRotate0, stride,
            static_cast<UINT>(rows.size()), reinterpret_cast<BYTE*>(rows.data())))) {
        return false;
    }
    picture = NewPicture(reducedWidth, reducedHeight);
    for (UINT y = 0; y < reducedHeight; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(rows.data()) +
                          static_cast<std::size_t>(y) * stride;
        for (UINT x = 0; x < reducedWidth; ++x) {
            const unsigned char* pixel = row + static_cast<std::size_t>(x) * 3;
            picture.pixels[static_cast<std::size_t>(y) * reducedWidth + x] =
                0xff000000U | (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) |
                pixel[0];
        }
    }
    return true;
}

// Full size, converted to 32-bit BGR words (grey pictures become grey RGB), made opaque.
DecodedPicture DecodeFull(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    UINT width = 0;
    UINT height = 0;
    Check(frame.GetSize(&width, &height));
    ComPointer<IWICFormatConverter> converter;
    Check(factory.CreateFormatConverter(converter.Out()));
    Check(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom));
    DecodedPicture picture = NewPicture(width, height);
    Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.pixels.size() * 4),
                                reinterpret_cast<BYTE*>(picture.pixels.data())));
    for (std::uint32_t& pixel : picture.pixels) {
        pixel |= 0xff000000U;  // 32bppBGR leaves the fourth byte undefined
    }
    return picture;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::byte> data, int minWidth, int minHeight) {
    if (data.empty()) {
        Fail(kInputEmpty);
    }
    if (!StartsLikeJpeg(data) || data.size() > std::numeric_limits<DWORD>::max()) {
        Fail(kNotJpeg);
    }
    const ComScope com;
    ComPointer<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, factory.OutVoid()));
    ComPointer<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()));
    // The stream reads the caller's bytes in place; WIC does not write to them.
    Check(
        stream->InitializeFromMemory(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(data.data())),
                                     static_cast<DWORD>(data.size())));
    ComPointer<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoder(GUID_ContainerFormatJpeg, nullptr, decoder.Out()));
    Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand));
    ComPointer<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()));

    UINT width = 0;
    UINT height = 0;
    Check(frame->GetSize(&width, &height));
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<unsigned long long>(width) * height > kMaxPixels) {
        Fail(kImageTooBig);
    }
    DecodedPicture reduced;
    if (DecodeReduced(*frame.Get(), static_cast<UINT>(std::max(minWidth, 0)),
                      static_cast<UINT>(std::max(minHeight, 0)), reduced)) {
        return reduced;
    }
    return DecodeFull(*factory.Get(), *frame.Get());
}

}  // namespace zenthoria::assets
