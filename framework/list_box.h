// A list box reached by id: the index-based operations dialogs use on a QListWidget.
#pragma once

#include <QString>

#include <vector>

class QListWidget;

namespace orvo {

inline constexpr int LB_ERR = -1;

// A light handle; every operation on a handle without a list box does nothing and returns LB_ERR or empty.
class CListBox {
public:
    explicit CListBox(QListWidget* list, bool sortStyle = false) : m_list(list), m_sortStyle(sortStyle) {}

    bool HasSortStyle() const { return m_sortStyle; }  // recorded only: items stay in insertion order

    int AddString(const QString& text);                // appends; returns the new index
    int InsertString(int index, const QString& text);  // index -1 appends; returns the index or LB_ERR
    int DeleteString(int index);                       // returns the remaining count or LB_ERR
    void ResetContent();
    int GetCount() const;
    QString GetText(int index) const;             // empty for an index out of range
    int SetText(int index, const QString& text);  // replaces in place; returns index or LB_ERR

    int GetCurSel() const;     // the selected (single) or current (multiple) row, or LB_ERR
    int SetCurSel(int index);  // -1 clears the selection; returns index or LB_ERR
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;  // selected rows, ascending
    int SetSel(int index, bool selected);  // for multiple selection; returns 0 or LB_ERR
    bool GetSel(int index) const;

private:
    QListWidget* m_list;
    bool m_sortStyle;
};

}  // namespace orvo
