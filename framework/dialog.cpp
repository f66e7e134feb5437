// CDialog: a modal dialog built from a template; its run, its ending and its default OK and Cancel.
#include "dialog.h"

#include "caption_width.h"
#include "peer_access.h"
#include "template_text.h"
#include "test_seams.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>

namespace orvo {

namespace {

constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The owner's client area: a main window's central widget, else the owner's window itself.
QPoint ClientOrigin(QWidget* owner)
{
    if (owner == nullptr) return {};
    QWidget* window = owner->window();
    if (auto* frame = qobject_cast<QMainWindow*>(window);
        frame != nullptr && frame->centralWidget() != nullptr) {
        return frame->centralWidget()->mapToGlobal(QPoint(0, 0));
    }
    return window->mapToGlobal(QPoint(0, 0));
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(OwnerOrMainFrame(owner), kDialogFlags),
      CControlHost(static_cast<QDialog&>(*this), dialogTemplate), m_templateId(dialogTemplate.id)
{
    setWindowTitle(TemplateText(dialogTemplate.caption));
    PlaceOnOwner(dialogTemplate);
}

CDialog::~CDialog() = default;

// A dialog narrower than its caption and title bar buttons is widened on both sides: the controls keep the
// places the template gives them on the owner, and the window manager shows the caption whole.
void CDialog::PlaceOnOwner(const DialogTemplate& dialogTemplate)
{
    const DialogUnits& units = GetDialogUnits();
    const int templateWidth = units.ToPixelsX(dialogTemplate.cx);
    const int side = std::max(0, CaptionWidth(windowTitle()) - templateWidth + 1) / 2;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(side, 0));
    setFixedSize(templateWidth + 2 * side, units.ToPixelsY(dialogTemplate.cy));
    move(ClientOrigin(parentWidget()) +
         QPoint(units.ToPixelsX(dialogTemplate.x) - side, units.ToPixelsY(dialogTemplate.y)));
}

int CDialog::DoModal()
{
    m_endedWith.reset();
    if (OnInitDialog()) FocusFirstControl();
    if (m_endedWith) return *m_endedWith;
    const DialogAnswerer answerer = CurrentDialogAnswerer();
    if (answerer) {
        show();
        const int answer = answerer(*this);
        hide();
        return m_endedWith.value_or(answer);
    }
    exec();
    return m_endedWith.value_or(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    m_endedWith = result;
    done(result);
}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

bool CDialog::OnUnhandledNotify(int id, Notify code)
{
    if (code != Notify::Clicked) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return true;
    }
    return false;
}

void CDialog::reject()
{
    Dispatch(IDCANCEL, Notify::Clicked);
}

// The dialog asks for no minimize button, but some window managers offer one all the same, and minimize the
// owner's window with it. Nothing would be left on the screen to go on with, so both come back at once.
void CDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, this, &CDialog::ShowAgain);
    }
}

// The control that has the focus shows its focus frame from the start, so that the user sees what Return and
// Space would press; the toolkit would show it only after the first Tab. Showing the window clears the mark,
// so it is set here.
void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void CDialog::ShowAgain()
{
    if (QWidget* owner = parentWidget(); owner != nullptr && owner->window()->isMinimized()) {
        owner->window()->setWindowState(owner->window()->windowState() & ~Qt::WindowMinimized);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
}

// Return presses the focused push button, which stands in for the default one while it has the focus (the
// toolkit's auto-default buttons); from any other control it presses the default button.
void CDialog::FocusFirstControl()
{
    for (QWidget* widget = nextInFocusChain(); widget != nullptr && widget != this;
         widget = widget->nextInFocusChain()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace orvo
