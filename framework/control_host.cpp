// The control host: builds the controls of a template, routes their notifications and reaches them by id.
#include "control_host.h"

#include "control_factory.h"
#include "framework_internal.h"
#include "win_app.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QValidator>

namespace orvo {

namespace {

// A text either passes or is refused: the edit then keeps its text as it was before the change.
class CTextFilter : public QValidator {
public:
    CTextFilter(std::function<bool(const QString&)> accepts, QObject* parent)
        : QValidator(parent), m_accepts(std::move(accepts))
    {
    }
    State validate(QString& text, int& /*pos*/) const override
    {
        return m_accepts(text) ? Acceptable : Invalid;
    }

private:
    std::function<bool(const QString&)> m_accepts;
};

Notify ScrollNotify(int action)
{
    if (action == QAbstractSlider::SliderSingleStepSub) return Notify::LineUp;
    if (action == QAbstractSlider::SliderSingleStepAdd) return Notify::LineDown;
    return Notify::OtherScroll;
}

}  // namespace

CControlHost::CControlHost(QWidget& surface, const DialogTemplate& dialogTemplate)
    : m_surface(surface), m_units(TemplateUnits(dialogTemplate.fontName, dialogTemplate.fontPoints))
{
    m_surface.setFont(TemplateFont(dialogTemplate.fontName, dialogTemplate.fontPoints));
    if (const CWinApp* app = CWinApp::Get()) CWinApp::Internal::ApplyDialogColors(*app, m_surface);
    BuildControls(dialogTemplate);
}

CControlHost::~CControlHost()
{
    // The widgets outlive this part of the object while the surface is destroyed; they must not call back.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

bool CControlHost::Dispatch(int id, Notify code)
{
    for (const Binding& binding : m_bindings) {
        if (binding.id == id && binding.code == code) {
            const std::function<void()> handler = binding.handler;  // the handler may bind or end the dialog
            handler();
            return true;
        }
    }
    return OnUnhandledNotify(id, code);
}

bool CControlHost::OnUnhandledNotify(int /*id*/, Notify /*code*/)
{
    return false;
}

void CControlHost::Bind(int id, Notify code, std::function<void()> handler)
{
    m_bindings.push_back(Binding{id, code, std::move(handler)});
}

void CControlHost::BuildControls(const DialogTemplate& dialogTemplate)
{
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, m_surface, m_units);
        Connect(control, widget);
        if (control.id != IDC_STATIC) m_controls.try_emplace(control.id, widget);
    }
}

void CControlHost::Connect(const ControlTemplate& control, QWidget* widget)
{
    const int id = control.id;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        m_connections.push_back(QObject::connect(button, &QAbstractButton::clicked, widget,
                                                 [this, id]() { Dispatch(id, Notify::Clicked); }));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        m_connections.push_back(QObject::connect(edit, &QLineEdit::textChanged, widget,
                                                 [this, id]() { Dispatch(id, Notify::TextChanged); }));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        m_connections.push_back(QObject::connect(list, &QListWidget::itemDoubleClicked, widget,
                                                 [this, id]() { Dispatch(id, Notify::DoubleClicked); }));
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        m_connections.push_back(
            QObject::connect(bar, &QAbstractSlider::actionTriggered, widget,
                             [this, id](int action) { Dispatch(id, ScrollNotify(action)); }));
    }
}

QWidget* CControlHost::GetDlgItem(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QString CControlHost::GetDlgItemText(int id) const
{
    QWidget* widget = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

void CControlHost::SetDlgItemText(int id, const QString& text)
{
    QWidget* widget = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Setting an edit's text always notifies, even when the text stays the same.
        if (edit->text() == text) {
            Dispatch(id, Notify::TextChanged);
        } else {
            edit->setText(text);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    }
}

bool CControlHost::IsDlgButtonChecked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button != nullptr && button->isChecked();
}

void CControlHost::CheckDlgButton(int id, bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (button == nullptr) return;
    // An automatic radio button refuses to be unchecked while it is exclusive; the caller decides here.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void CControlHost::SetItemFont(int id, const QFont& font)
{
    if (QWidget* widget = GetDlgItem(id)) {
        widget->setFont(font);
        widget->repaint();
    }
}

// Setting the length sets the text again, which would clear the history of every change made so far.
void CControlHost::LimitText(int id, int maxChars)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
    if (edit != nullptr && edit->maxLength() != maxChars) edit->setMaxLength(maxChars);
}

void CControlHost::FilterText(int id, std::function<bool(const QString&)> accepts)
{
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
        edit->setValidator(new CTextFilter(std::move(accepts), edit));
}

CListBox CControlHost::GetListBox(int id) const
{
    return CListBox(qobject_cast<QListWidget*>(GetDlgItem(id)));
}

void CControlHost::SetScrollRange(int id, int minPos, int maxPos)
{
    if (auto* bar = qobject_cast<QScrollBar*>(GetDlgItem(id))) bar->setRange(minPos, maxPos);
}

void CControlHost::SetScrollPos(int id, int pos)
{
    if (auto* bar = qobject_cast<QScrollBar*>(GetDlgItem(id))) bar->setValue(pos);
}

}  // namespace orvo
