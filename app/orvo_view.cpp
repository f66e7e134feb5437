// The program view: construction, its handler table, the initial update and stepping through the programs.
#include "orvo_view.h"

#include "dialog_units.h"
#include "message_box.h"
#include "orvo_doc.h"
#include "resource_ids.h"
#include "view_template.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace orvo {

namespace {

constexpr const char* kBoldFamily = "Arial";
constexpr const char* kStoreQuestion = "Program parameters changed.\n\nDo you whish to save them?";

// The view's own program number font: bold, at the size of the form's font.
QFont MakeBoldFont(const QFont& formFont)
{
    QFont font(ResolveFontFamily(kBoldFamily));
    font.setPointSizeF(formFont.pointSizeF());
    font.setWeight(QFont::Bold);
    return font;
}

// Program numbers run 1 to 100 and wrap around at both ends.
int WrapProgram(int n)
{
    if (n > kLastProgram) return kFirstProgram;
    if (n < kFirstProgram) return kLastProgram;
    return n;
}

}  // namespace

COrvoView::COrvoView() : CFormView(ProgramViewTemplate()), m_fontBold(MakeBoldFont(font()))
{
    BindHandlers();
    NameControls();
    // Program 1 has the thumb at the top, program 100 at the bottom.
    SetScrollRange(IDC_PROGRAM_SCROLL, kFirstProgram, kLastProgram);
}

void COrvoView::BindHandlers()
{
    using V = COrvoView;
    // Each block's check box and "+" and "-" buttons share one handler that finds the block by the id.
    static const MessageEntry<V> kMessages[] = {
        // clang-format off
        // control             notification         handler
        {IDC_BLOCK_CHECK_A,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_CHECK_B,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_CHECK_C,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_CHECK_D,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_CHECK_E,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_CHECK_F,    Notify::Clicked,     &V::OnBlockCheck},
        {IDC_BLOCK_NEXT_A,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_NEXT_B,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_NEXT_C,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_NEXT_D,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_NEXT_E,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_NEXT_F,     Notify::Clicked,     &V::OnBlockNext},
        {IDC_BLOCK_PREV_A,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_BLOCK_PREV_B,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_BLOCK_PREV_C,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_BLOCK_PREV_D,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_BLOCK_PREV_E,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_BLOCK_PREV_F,     Notify::Clicked,     &V::OnBlockPrev},
        {IDC_MEMORY_DUMP,      Notify::Clicked,     &V::OnMemoryDump},
        {IDC_SAVE_EFFECT,      Notify::Clicked,     &V::OnSaveEffect},
        {IDC_EDIT_PARAMETERS,  Notify::Clicked,     &V::OnEditParameters},
        {IDC_VOLUME,           Notify::Clicked,     &V::OnVolume},
        {IDC_THRESHOLD,        Notify::Clicked,     &V::OnThreshold},
        {IDC_CUT,              Notify::Clicked,     &V::OnCut},
        {IDC_PASTE,            Notify::Clicked,     &V::OnPaste},
        {IDC_PROGRAM_SCROLL,   Notify::LineUp,      &V::OnVScroll},
        {IDC_PROGRAM_SCROLL,   Notify::LineDown,    &V::OnVScroll},
        {IDC_PROGRAM_SCROLL,   Notify::OtherScroll, &V::OnVScroll},
        // clang-format on
    };
    BindMessages(this, kMessages);
}

COrvoDoc* COrvoView::GetDocument()
{
    return static_cast<COrvoDoc*>(CFormView::GetDocument());
}

const COrvoDoc* COrvoView::GetDocument() const
{
    return static_cast<const COrvoDoc*>(CFormView::GetDocument());
}

bool COrvoView::IsLoaded() const
{
    const COrvoDoc* document = GetDocument();
    return document != nullptr && document->IsLoaded();
}

const DumpImage& COrvoView::Image() const
{
    return GetDocument()->Image();
}

// Sent after start-up, New and every successful Open. The modified mark is left as it was. The history starts
// anew with the dump: its steps put back programs of the dump that was left.
void COrvoView::OnInitialUpdate()
{
    SetItemFont(IDC_PROGRAM_NUMBER, m_fontBold);
    m_nProgram = kFirstProgram;
    LoadProgram(m_nProgram);
    ShowProgramNumber();
    ShowProgram();
    QUndoStack& history = GetDocument()->History();
    connect(&history, &QUndoStack::indexChanged, this, &COrvoView::UpdateEditItems, Qt::UniqueConnection);
    history.clear();
    UpdateEditItems();
}

// Also without a dump: the copy then comes from the empty image and is not shown.
void COrvoView::LoadProgram(int n)
{
    m_work = LoadWorkProgram(Image(), n);
}

void COrvoView::NextProgram()
{
    StepProgram(+1);
}

void COrvoView::PrevProgram()
{
    StepProgram(-1);
}

void COrvoView::StepProgram(int delta)
{
    if (!ConfirmLeaveProgram()) return;
    // A store in the question may just have changed the number; the step starts from there.
    m_nProgram = WrapProgram(m_nProgram + delta);
    LoadProgram(m_nProgram);
    ShowProgramNumber();
    ShowProgram();
}

// Only a changed program has a question, and only its answer changes anything that may need putting back.
bool COrvoView::SaveModified()
{
    m_beforeLeave.reset();
    if (m_bModified && IsLoaded())
        m_beforeLeave = LeaveState{CurrentState(), GetDocument()->History().index()};
    return ConfirmLeaveProgram();
}

// A store made in the question is undone; a No, which only cleared the mark, is put back with the view.
void COrvoView::OnSaveModifiedCancelled()
{
    if (!m_beforeLeave) return;
    GetDocument()->History().setIndex(m_beforeLeave->historyIndex);
    RestoreState(m_beforeLeave->view);
    m_beforeLeave.reset();
}

ViewState COrvoView::CurrentState() const
{
    return {m_nProgram, m_work, m_bModified};
}

// The check boxes follow the restored blocks also where the chain has no blocks to show.
void COrvoView::RestoreState(const ViewState& state)
{
    m_nProgram = state.program;
    m_work = state.work;
    m_bModified = state.modified;
    ShowProgramNumber();
    ShowProgram();
    CheckBlockBoxes();
}

// False when the user wants the changes stored but then cancels the store: the program stays.
bool COrvoView::ConfirmLeaveProgram()
{
    if (!m_bModified) return true;
    if (AfxMessageBox(QString::fromLatin1(kStoreQuestion), MB_YESNO, this) == IDYES) return StoreProgram();
    m_bModified = false;
    return true;
}

// The up arrow steps to the next program and the down arrow to the previous one; after every action the
// thumb stands at the number again.
void COrvoView::OnVScroll(int id, Notify code)
{
    if (m_bModified) EndArrowPress(id);
    if (code == Notify::LineUp) {
        NextProgram();
    } else if (code == Notify::LineDown) {
        PrevProgram();
    }
    SetScrollPos(id, m_nProgram);
}

// The question about a changed program takes the mouse from a held arrow, which would otherwise go on
// repeating its step behind the question; the press ends here, as a release would end it.
void COrvoView::EndArrowPress(int id)
{
    QWidget* bar = GetDlgItem(id);
    if (bar == nullptr) return;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
}

}  // namespace orvo
