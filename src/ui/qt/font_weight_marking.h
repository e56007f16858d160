#pragma once

#include <QByteArray>

namespace zenthoria::ui {

// A copy of the TrueType font data whose style fields call it semi-bold: weight class 600 in the
// OS/2 table, and the bold flags of the OS/2 and head tables cleared. The outlines and spacing
// are unchanged. Data that is no TrueType font, or lacks those tables, comes back unchanged.
QByteArray MarkedAsSemiBold(QByteArray font);

}  // namespace zenthoria::ui
