// The accessibility tree of a dialog or form: its controls, less the statics whose text is blank.
#include "listener_tree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QString>

#include <vector>

namespace orvo {

namespace {

// The interface of a control host's surface: the toolkit's own, with the blank statics skipped in its list of
// children, so that the bridge never lists them. Each child is asked anew, as a static's text changes.
class CHostAccessible : public QAccessibleWidget {
public:
    explicit CHostAccessible(QWidget* surface)
        : QAccessibleWidget(surface, qobject_cast<QDialog*>(surface) != nullptr ? QAccessible::Dialog
                                                                                : QAccessible::Client)
    {
    }

    int childCount() const override { return static_cast<int>(HeardChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> children = HeardChildren();
        if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return nullptr;
        return children[static_cast<std::size_t>(index)];
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessibleInterface*> children = HeardChildren();
        for (std::size_t index = 0; index < children.size(); ++index) {
            if (children[index] == child) return static_cast<int>(index);
        }
        return -1;
    }

private:
    std::vector<QAccessibleInterface*> HeardChildren() const
    {
        std::vector<QAccessibleInterface*> children;
        const int count = QAccessibleWidget::childCount();
        for (int index = 0; index < count; ++index) {
            QAccessibleInterface* child = QAccessibleWidget::child(index);
            if (child != nullptr && !IsBlankStatic(child->object())) children.push_back(child);
        }
        return children;
    }
};

// The toolkit's factory takes a plain function, so the test it asks lives here, set by the first install.
IsHostSurface g_isHostSurface = nullptr;

QAccessibleInterface* HostAccessible(const QString& /*className*/, QObject* object)
{
    auto* surface = qobject_cast<QWidget*>(object);
    if (surface == nullptr || !g_isHostSurface(*surface)) return nullptr;
    return new CHostAccessible(surface);
}

}  // namespace

void InstallHostAccessible(IsHostSurface isHost)
{
    if (g_isHostSurface != nullptr) return;
    g_isHostSurface = isHost;
    QAccessible::installFactory(&HostAccessible);
}

bool IsBlankStatic(const QObject* object)
{
    const auto* label = qobject_cast<const QLabel*>(object);
    return label != nullptr && label->pixmap().isNull() && label->text().trimmed().isEmpty() &&
           label->accessibleName().trimmed().isEmpty();
}

// A static that enters the tree is announced as a new child of its host, one that leaves it as a child gone,
// so that a reader that keeps the tree follows.
void SetStaticText(QLabel& label, const QString& text)
{
    const bool wasBlank = IsBlankStatic(&label);
    label.setText(text);
    const bool isBlank = IsBlankStatic(&label);
    if (wasBlank == isBlank) return;
    QAccessibleEvent event(&label, isBlank ? QAccessible::ObjectDestroyed : QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&event);
}

}  // namespace orvo
