// Creates the widget of each control kind, with its text, style and rectangle from dialog units.
#include "control_factory.h"

#include "template_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orvo {

namespace {

constexpr int kCaptionIndent = 8;   // pixels from a group box's left edge to its caption
constexpr int kCaptionGap = 1;      // background left clear each side of the caption
constexpr int kShadowFactor = 150;  // of the background: 192 grey gives 128
constexpr int kLightFactor = 150;   // of the background: 192 grey gives white

QString TextOf(const ControlTemplate& control)
{
    return TemplateText(control.text);
}

bool Has(const ControlTemplate& control, unsigned style)
{
    return (control.style & style) != 0;
}

Qt::Alignment HorizontalAlignment(const ControlTemplate& control)
{
    return Has(control, ControlStyle::AlignCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget& parent)
{
    auto* label = new QLabel(TextOf(control), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(HorizontalAlignment(control) | Qt::AlignTop);
    if (Has(control, ControlStyle::Border)) label->setFrameShape(QFrame::Box);
    // A static paints its background, so that it covers the line of a frame it is placed on, as a caption
    // does.
    label->setAutoFillBackground(true);
    return label;
}

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget& parent)
{
    auto* group = new CGroupFrame(TextOf(control), &parent);
    group->lower();  // drawn beneath the controls it frames, which are its siblings
    return group;
}

QWidget* CreatePushButton(const ControlTemplate& control, QWidget& parent)
{
    auto* button = new QPushButton(TextOf(control), &parent);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

QWidget* CreateCheckBox(const ControlTemplate& control, QWidget& parent)
{
    if (Has(control, ControlStyle::Manual)) return new CManualCheckBox(TextOf(control), &parent);
    return new QCheckBox(TextOf(control), &parent);
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget& parent)
{
    auto* edit = new QLineEdit(&parent);
    edit->setFrame(Has(control, ControlStyle::Border));
    return edit;
}

QWidget* CreateListBox(const ControlTemplate& control, QWidget& parent)
{
    auto* list = new QListWidget(&parent);
    list->setSelectionMode(Has(control, ControlStyle::MultipleSel) ? QAbstractItemView::MultiSelection
                                                                   : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Has(control, ControlStyle::VScroll) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    list->setFrameShape(Has(control, ControlStyle::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setUniformItemSizes(true);
    return list;
}

QWidget* CreateIcon(QWidget& parent)
{
    auto* label = new QLabel(&parent);
    label->setPixmap(QApplication::windowIcon().pixmap(kIconPixels, kIconPixels));
    return label;
}

// What the accessibility bridge reports of an arrow bar: a scroll bar with its name and description, and a
// value only where it has one. The toolkit's own would report the position 0 of 0 to 1 of a bar whose host
// shows the value it steps elsewhere.
class CArrowBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CArrowBarAccessible(CArrowScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && Bar().HasValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Bar().value(); }
    void setCurrentValue(const QVariant& /*value*/) override {}  // the host's handlers step it, never the bus
    QVariant maximumValue() const override { return Bar().maximum(); }
    QVariant minimumValue() const override { return Bar().minimum(); }
    QVariant minimumStepSize() const override { return Bar().singleStep(); }

private:
    const CArrowScrollBar& Bar() const { return *static_cast<const CArrowScrollBar*>(widget()); }
};

QAccessibleInterface* ArrowBarAccessible(const QString& /*className*/, QObject* object)
{
    auto* bar = dynamic_cast<CArrowScrollBar*>(object);
    return bar == nullptr ? nullptr : new CArrowBarAccessible(bar);
}

void InstallArrowBarAccessible()
{
    static const bool installed = (QAccessible::installFactory(&ArrowBarAccessible), true);
    (void)installed;
}

QWidget* CreateWidget(const ControlTemplate& control, QWidget& parent)
{
    switch (control.kind) {
    case ControlKind::Static:
        return CreateStatic(control, parent);
    case ControlKind::GroupBox:
        return CreateGroupBox(control, parent);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return CreatePushButton(control, parent);
    case ControlKind::CheckBox:
        return CreateCheckBox(control, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(TextOf(control), &parent);
    case ControlKind::Edit:
        return CreateEdit(control, parent);
    case ControlKind::ListBox:
        return CreateListBox(control, parent);
    case ControlKind::VScrollBar:
        return new CArrowScrollBar(&parent);
    case ControlKind::Icon:
        return CreateIcon(parent);
    }
    return nullptr;
}

}  // namespace

// The bar takes the focus like the other controls, so that the arrow keys step it as its arrows do.
// The line lies half a line of text below the top, with or without a caption; the caption starts a little in
// from the left edge, on the background colour so that the line stops short of it.
void CGroupFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    DrawEtchedFrame(painter, rect().adjusted(0, metrics.height() / 2 - 1, 0, 0));
    if (title().isEmpty()) return;
    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

// An etched line: a shadow line with a light one beside it, inside at the top and left, outside at the bottom
// and right.
void CGroupFrame::DrawEtchedFrame(QPainter& painter, const QRect& frame) const
{
    const QColor background = palette().color(QPalette::Window);
    painter.setPen(background.lighter(kLightFactor));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(background.darker(kShadowFactor));
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
}

CArrowScrollBar::CArrowScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    InstallArrowBarAccessible();
    setRange(kArrowBarMin, kArrowBarMax);
    setFocusPolicy(Qt::StrongFocus);
}

bool CArrowScrollBar::HasValue() const
{
    return minimum() != kArrowBarMin || maximum() != kArrowBarMax;
}

void CArrowScrollBar::mousePressEvent(QMouseEvent* event)
{
    QScrollBar::mousePressEvent(event);
    if ((QGuiApplication::mouseButtons() & event->button()) == 0) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
                            event->button(), Qt::NoButton, event->modifiers());
        QScrollBar::mouseReleaseEvent(&release);
    }
}

// Up and Left step as the up arrow does, Down and Right as the down arrow; the toolkit would step a vertical
// bar the other way round on Left and Right.
void CArrowScrollBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

// The style draws no focus on a scroll bar; without a frame the user could not see where the arrow keys go.
void CArrowScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

QWidget* CreateControl(const ControlTemplate& control, QWidget& parent, const DialogUnits& units)
{
    QWidget* widget = CreateWidget(control, parent);
    if (control.kind == ControlKind::Icon) {
        widget->setGeometry(units.ToPixelsX(control.x), units.ToPixelsY(control.y), kIconPixels, kIconPixels);
    } else {
        widget->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
    }
    return widget;
}

}  // namespace orvo
