// A window of one fixed size, counted as the outer size, frame included, as
// its description gives it. The frame is known only once a window manager
// has framed the window, so the client size follows when it is.
#pragma once

class QWidget;

namespace chrovant::platform {

// Holds the window at the fixed size its description sets (minimum equal to
// maximum), taken as the outer size.
void keepFixedOuterSize(QWidget *window);

} // namespace chrovant::platform
