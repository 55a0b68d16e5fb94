#pragma once

class QWidget;

namespace lindquay {

// Centres a shown top-level window on its screen, frame included. On X11 the window manager
// adds the frame after the window is mapped, so the frame is not known yet when the window is
// first placed; the window is centred again, once, when its frame becomes known, unless the
// user has moved it meanwhile.
void centreOnScreen(QWidget* window);

} // namespace lindquay
