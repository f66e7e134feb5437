// What a listener meets of a template's statics: a static whose text is blank stays on the screen, where it
// covers a frame's line, but is left out of the accessibility tree.
#pragma once

class QLabel;
class QObject;
class QString;
class QWidget;

namespace orvo {

// True for a widget that holds a template's controls: a dialog's or a form view's surface.
using IsHostSurface = bool (*)(const QWidget& widget);

// Installs, once, the accessible interface of the widgets that hold a template's controls, which `isHost`
// picks out; the first call's test is the one kept.
void InstallHostAccessible(IsHostSurface isHost);

// True for a static control whose text is empty or blanks only, with no picture and no name of its own: a
// listener would hear nothing, or the blanks.
bool IsBlankStatic(const QObject* object);

// Sets the static's text and tells the bus when the static enters or leaves the tree with it.
void SetStaticText(QLabel& label, const QString& text);

}  // namespace orvo
