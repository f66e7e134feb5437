// The control host: builds the controls of a template, routes their notifications and reaches them by id.
#include "control_host.h"

#include "control_factory.h"
#include "listener_tree.h"
#include "peer_access.h"
#include "win_app.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QValidator>

#include <algorithm>
#include <cstddef>
#include <vector>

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

// Space on a list's focused entry stands for a double click on it, so that a list that acts on double clicks
// can be used from the keyboard; where the host binds no double click, Space keeps its own meaning. Return is
// left to the dialog's default button.
class CSpaceAsDoubleClick : public QObject {
public:
    CSpaceAsDoubleClick(QListWidget* list, std::function<bool()> isBound, std::function<void()> doubleClick)
        : QObject(list), m_list(list), m_isBound(std::move(isBound)), m_doubleClick(std::move(doubleClick))
    {
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QListWidgetItem* item = m_list->currentItem();
        if (item == nullptr || !m_isBound()) return false;
        m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        m_doubleClick();
        return true;
    }

private:
    QListWidget* m_list;
    std::function<bool()> m_isBound;
    std::function<void()> m_doubleClick;
};

// The text a label or a frame caption shows, as a name: without the blanks around it.
QString CaptionOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().trimmed();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title().trimmed();
    return {};
}

bool IsField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QListWidget*>(widget) != nullptr;
}

// An edit field or a list takes its name from the label or frame caption just before it in the template, as
// a listener on the original platform hears it; a label becomes the field's buddy, so the bus ties the two.
void NameFromPrecedingCaption(QWidget* previous, QWidget* widget)
{
    if (previous == nullptr || !IsField(widget)) return;
    const QString caption = CaptionOf(previous);
    if (caption.isEmpty()) return;
    widget->setAccessibleName(caption);
    if (auto* label = qobject_cast<QLabel*>(previous)) label->setBuddy(widget);
}

// A label ends at most this many units before the field it names on its line.
constexpr int kLabelGapUnits = 4;

bool StandsJustLeftOf(const ControlTemplate& label, const ControlTemplate& field)
{
    const int gap = field.x - (label.x + label.cx);
    return gap >= 0 && gap <= kLabelGapUnits && label.y < field.y + field.cy && field.y < label.y + label.cy;
}

// A field that no caption before it names takes the name of the label just left of it on its line, as the
// eye reads it ("Print from program" [  ] "to program" [  ]), and that label becomes its buddy.
void NameFromLabelOnTheLeft(const std::vector<ControlTemplate>& controls,
                            const std::vector<QWidget*>& widgets)
{
    for (std::size_t field = 0; field < widgets.size(); ++field) {
        if (!IsField(widgets[field]) || !widgets[field]->accessibleName().isEmpty()) continue;
        for (std::size_t label = 0; label < widgets.size(); ++label) {
            auto* text = qobject_cast<QLabel*>(widgets[label]);
            if (text == nullptr || CaptionOf(text).isEmpty() ||
                !StandsJustLeftOf(controls[label], controls[field]))
                continue;
            widgets[field]->setAccessibleName(CaptionOf(text));
            text->setBuddy(widgets[field]);
            break;
        }
    }
}

// A button whose template text has blanks around it is named without them.
void NameWithoutBlanks(QWidget* widget)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) return;
    const QString trimmed = button->text().trimmed();
    if (trimmed != button->text()) button->setAccessibleName(trimmed);
}

// A host's surface is a dialog or a form view, both control hosts.
bool IsControlHostSurface(const QWidget& widget)
{
    return dynamic_cast<const CControlHost*>(&widget) != nullptr;
}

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
    InstallHostAccessible(&IsControlHostSurface);
    m_surface.setFont(TemplateFont(dialogTemplate.fontName, dialogTemplate.fontPoints));
    if (const CWinApp* app = CWinApp::Get()) CWinApp::Internal::ApplyDialogColors(*app, m_surface);
    BuildControls(dialogTemplate);
}

CControlHost::~CControlHost()
{
    // The widgets outlive this part of the object while the surface is destroyed; they must not call back.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    for (QObject* filter : m_keyFilters)
        delete filter;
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

bool CControlHost::IsBound(int id, Notify code) const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(), [id, code](const Binding& binding) {
        return binding.id == id && binding.code == code;
    });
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
    std::vector<QWidget*> widgets;
    widgets.reserve(dialogTemplate.controls.size());
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, m_surface, m_units);
        Connect(control, widget);
        NameFromPrecedingCaption(widgets.empty() ? nullptr : widgets.back(), widget);
        NameWithoutBlanks(widget);
        if (control.id != IDC_STATIC) m_controls.try_emplace(control.id, widget);
        widgets.push_back(widget);
    }
    NameFromLabelOnTheLeft(dialogTemplate.controls, widgets);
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
        ConnectListKeys(id, list);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        m_connections.push_back(
            QObject::connect(bar, &QAbstractSlider::actionTriggered, widget,
                             [this, id](int action) { Dispatch(id, ScrollNotify(action)); }));
    }
}

void CControlHost::ConnectListKeys(int id, QListWidget* list)
{
    auto* filter = new CSpaceAsDoubleClick(
        list, [this, id]() { return IsBound(id, Notify::DoubleClicked); },
        [this, id]() { Dispatch(id, Notify::DoubleClicked); });
    list->installEventFilter(filter);
    m_keyFilters.push_back(filter);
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
        SetStaticText(*label, text);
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

void CControlHost::SetAccessibleName(int id, const QString& name)
{
    QWidget* widget = GetDlgItem(id);
    if (widget != nullptr && widget->accessibleName() != name) widget->setAccessibleName(name);
}

void CControlHost::SetAccessibleDescription(int id, const QString& description)
{
    QWidget* widget = GetDlgItem(id);
    if (widget != nullptr && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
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
