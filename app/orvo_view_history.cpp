// The program view's undo history: each edit becomes one step, and Undo and Redo in the Edit menu.
#include "command_ids.h"
#include "edit_step.h"
#include "frame_wnd.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "win_app.h"

#include <utility>

namespace orvo {

// An edit that changes nothing at all is no step; the history makes the edit by running the step.
void COrvoView::Commit(const QString& text, const ViewState& after, std::unique_ptr<RecordChange> record)
{
    if (!record && SameViewState(CurrentState(), after)) return;
    GetDocument()->History().push(new CEditStep(text, *this, CurrentState(), after, std::move(record)));
}

ViewState COrvoView::Edited(const WorkProgram& work) const
{
    return {m_nProgram, work, true};
}

bool COrvoView::OnCommand(int id)
{
    if (id == ID_EDIT_UNDO) {
        GetDocument()->History().undo();
        return true;
    }
    if (id == ID_EDIT_REDO) {
        GetDocument()->History().redo();
        return true;
    }
    return false;
}

// "Undo Store Program 7" while there is a step to undo, else a greyed "Undo"; Redo alike.
void COrvoView::UpdateEditItems()
{
    const CWinApp* app = CWinApp::Get();
    CFrameWnd* frame = app == nullptr ? nullptr : app->GetMainWnd();
    if (frame == nullptr) return;
    const QUndoStack& history = GetDocument()->History();
    frame->SetCommandItem(ID_EDIT_UNDO, history.undoText(), history.canUndo());
    frame->SetCommandItem(ID_EDIT_REDO, history.redoText(), history.canRedo());
}

}  // namespace orvo
