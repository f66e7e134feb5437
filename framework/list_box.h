// A list box reached by id: the index-based operations dialogs use on a QListWidget.
#pragma once

#include <QString>

class QListWidget;

namespace orvo {

inline constexpr int LB_ERR = -1;

// A light handle; every operation on a handle without a list box does nothing and returns LB_ERR or empty.
// Entries stay in the order they were put in, whatever the template's style says.
class CListBox {
public:
    explicit CListBox(QListWidget* list) : m_list(list) {}

    int AddString(const QString& text);                // appends; returns the new index
    int InsertString(int index, const QString& text);  // before row index, or at the end; index or LB_ERR
    int DeleteString(int index);                       // returns the remaining count or LB_ERR
    int GetCount() const;
    QString GetText(int index) const;             // empty for an index out of range
    int SetText(int index, const QString& text);  // replaces in place; returns index or LB_ERR

    int GetCurSel() const;     // the selected row of a single-selection list, or LB_ERR
    int SetCurSel(int index);  // -1 clears the selection; returns index or LB_ERR

private:
    QListWidget* m_list;
};

}  // namespace orvo
