// A list box reached by id: index-based operations over a QListWidget.
#include "list_box.h"

#include <QListWidget>

namespace orvo {

namespace {

// Maps row numbers to QListWidget calls. Each operation first checks the handle for a null list,
// and that check must come before IsRow, which dereferences the pointer.
bool IsRow(const QListWidget* list, int index)
{
    return index >= 0 && index < list->count();
}

}  // namespace

int CListBox::AddString(const QString& text)
{
    if (m_list == nullptr) return LB_ERR;
    m_list->addItem(text);
    return m_list->count() - 1;
}

int CListBox::InsertString(int index, const QString& text)
{
    // Unlike in IsRow, the count itself is a valid position: with 3 rows, index 3 appends and
    // index 4 gives LB_ERR.
    if (m_list == nullptr || index < 0 || index > m_list->count()) return LB_ERR;
    m_list->insertItem(index, text);
    return index;
}

int CListBox::DeleteString(int index)
{
    if (m_list == nullptr || !IsRow(m_list, index)) return LB_ERR;
    // takeItem hands the item over to the caller, so without the delete it would leak.
    delete m_list->takeItem(index);
    return m_list->count();
}

int CListBox::GetCount() const
{
    return m_list == nullptr ? LB_ERR : m_list->count();
}

QString CListBox::GetText(int index) const
{
    if (m_list == nullptr || !IsRow(m_list, index)) return {};
    return m_list->item(index)->text();
}

int CListBox::SetText(int index, const QString& text)
{
    if (m_list == nullptr || !IsRow(m_list, index)) return LB_ERR;
    m_list->item(index)->setText(text);
    return index;
}

int CListBox::GetCurSel() const
{
    if (m_list == nullptr) return LB_ERR;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Asks for the selection, not the current row, because a row can stay current after
    // clearSelection.
    return selected.isEmpty() ? LB_ERR : m_list->row(selected.first());
}

int CListBox::SetCurSel(int index)
{
    if (m_list == nullptr) return LB_ERR;
    if (index == -1) {
        m_list->clearSelection();
        // Clearing works, yet the result is -1 all the same, because the index asked for equals
        // LB_ERR.
        return LB_ERR;
    }
    if (!IsRow(m_list, index)) return LB_ERR;
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

}  // namespace orvo
