// The control host: builds a template's controls on a widget and reaches them, and their handlers, by id.
#pragma once

#include "dialog_template.h"
#include "dialog_units.h"
#include "list_box.h"
#include "message_map.h"

#include <QFont>
#include <QMetaObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

class QListWidget;
class QObject;
class QWidget;

namespace orvo {

class CControlHost {
public:
    CControlHost(const CControlHost&) = delete;
    CControlHost& operator=(const CControlHost&) = delete;
    virtual ~CControlHost();

    // The one entry point of every control notification; a test calls it as a click would.
    // The first matching table row handles it; otherwise OnUnhandledNotify decides. True when handled.
    bool Dispatch(int id, Notify code);

    QWidget* GetDlgItem(int id) const;
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);  // an edit always notifies TextChanged
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    void SetItemFont(int id, const QFont& font);
    // Limiting again to the same length keeps the edit's undo history.
    void LimitText(int id, int maxChars);
    // The edit refuses any typed or pasted change whose text `accepts` rejects, as a full edit refuses
    // another character; text set by the program is not checked.
    void FilterText(int id, std::function<bool(const QString&)> accepts);
    CListBox GetListBox(int id) const;

    // What a screen reader says of a control where its text alone does not tell a listener what it is for:
    // a name, and a description that carries the value the control steps. For the bus only: the screen
    // shows the template's texts.
    void SetAccessibleName(int id, const QString& name);
    void SetAccessibleDescription(int id, const QString& description);

    // Scroll bars used as arrow pairs start with the range 0 to 1; a caller may give them another.
    void SetScrollRange(int id, int minPos, int maxPos);
    void SetScrollPos(int id, int pos);

protected:
    // Sets the template font, the dialog colours and builds every control on `surface`.
    CControlHost(QWidget& surface, const DialogTemplate& dialogTemplate);

    const DialogUnits& GetDialogUnits() const { return m_units; }

    template <class T, std::size_t N> void BindMessages(T* self, const MessageEntry<T> (&table)[N])
    {
        for (const MessageEntry<T>& entry : table) {
            Bind(entry.id, entry.code, [self, entry]() { entry.Call(*self); });
        }
    }

    // What a notification without a table row does; the base does nothing and returns false.
    virtual bool OnUnhandledNotify(int id, Notify code);

private:
    struct Binding {
        int id;
        Notify code;
        std::function<void()> handler;
    };
    void Bind(int id, Notify code, std::function<void()> handler);
    bool IsBound(int id, Notify code) const;
    void BuildControls(const DialogTemplate& dialogTemplate);
    void Connect(const ControlTemplate& control, QWidget* widget);
    void ConnectListKeys(int id, QListWidget* list);

    QWidget& m_surface;
    DialogUnits m_units;
    std::map<int, QWidget*> m_controls;
    std::vector<Binding> m_bindings;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<QObject*> m_keyFilters;  // owned by their lists, removed with the host
};

}  // namespace orvo
