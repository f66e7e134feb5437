// A list box reached by id: index-based operations over a QListWidget.
#include "list_box.h"

#include <QListWidget>

#include <algorithm>

namespace orvo {

namespace {

bool IsRow(const QListWidget* list, int index)
{
    return index >= 0 && index < list->count();
}

bool IsMultiple(const QListWidget* list)
{
    return list->selectionMode() == QAbstractItemView::MultiSelection ||
           list->selectionMode() == QAbstractItemView::ExtendedSelection;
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
    if (m_list == nullptr || index < -1 || index > m_list->count()) return LB_ERR;
    const int row = index == -1 ? m_list->count() : index;
    m_list->insertItem(row, text);
    return row;
}

int CListBox::DeleteString(int index)
{
    if (m_list == nullptr || !IsRow(m_list, index)) return LB_ERR;
    delete m_list->takeItem(index);
    return m_list->count();
}

void CListBox::ResetContent()
{
    if (m_list != nullptr) m_list->clear();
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
    if (IsMultiple(m_list)) return IsRow(m_list, m_list->currentRow()) ? m_list->currentRow() : LB_ERR;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? LB_ERR : m_list->row(selected.first());
}

int CListBox::SetCurSel(int index)
{
    if (m_list == nullptr) return LB_ERR;
    if (index == -1) {
        m_list->clearSelection();
        return LB_ERR;
    }
    if (!IsRow(m_list, index)) return LB_ERR;
    m_list->setCurrentRow(index, IsMultiple(m_list) ? QItemSelectionModel::NoUpdate
                                                    : QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::GetSelCount() const
{
    return m_list == nullptr ? LB_ERR : static_cast<int>(m_list->selectedItems().size());
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> rows;
    if (m_list == nullptr) return rows;
    for (const QListWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CListBox::SetSel(int index, bool selected)
{
    if (m_list == nullptr || !IsRow(m_list, index)) return LB_ERR;
    m_list->item(index)->setSelected(selected);
    return 0;
}

bool CListBox::GetSel(int index) const
{
    return m_list != nullptr && IsRow(m_list, index) && m_list->item(index)->isSelected();
}

}  // namespace orvo
