// The question at start about unsaved work that an editor left in its recovery file.
#include "recovery_offer.h"

#include "dialog_template.h"
#include "local_path.h"
#include "message_box.h"
#include "orvo_doc.h"
#include "orvo_view.h"
#include "recovery_file.h"
#include "recovery_state.h"

#include <QFileInfo>

#include <memory>

namespace orvo {

namespace {

// Each file is read, decoded, asked about and perhaps restored, and Offer owns it until a Yes
// hands it to the document. The document is restored before the view, because the view's state is
// taken from it.
constexpr const char* kRestoreQuestion =
    "%1 (changed %2) was not saved when the editor last stopped. Restore the unsaved changes?";
constexpr const char* kUnnamedDump = "A dump without a file name";
constexpr const char* kRefusedRecovery =
    "%1\nis no recovery file of this editor, or it is damaged: nothing of it is restored, and it is left "
    "as it is.";
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

QDateTime ChangedAt(const RecoveryFile& file)
{
    return QFileInfo(FromLocalPath(file.path())).lastModified();
}

// True when the user restored it.
bool Offer(std::unique_ptr<RecoveryFile> file, COrvoDoc& document, COrvoView& view)
{
    const ReadResult read = file->Read(RecoveryFileLimit());
    // A failed read counts as damaged, so its bytes are never decoded and both failures end in the
    // one message below.
    RecoveryDecodeResult decoded = read.status == ReadStatus::Ok
                                       ? DecodeRecovery(read.bytes)
                                       : RecoveryDecodeResult{RecoveryDecode::Damaged, std::nullopt};
    if (decoded.status != RecoveryDecode::Ok) {
        AfxMessageBox(QString::fromLatin1(kRefusedRecovery).arg(FromLocalPath(file->path())), MB_OK);
        return false;
    }
    // Refers into decoded, not into the file, so it stays valid when the file is moved away below.
    const RecoveryState& state = *decoded.state;
    const QString dump = state.path.empty() ? QString::fromLatin1(kUnnamedDump) : FromLocalPath(state.path);
    // Any answer other than IDYES removes the file.
    if (AfxMessageBox(RestoreQuestion(dump, ChangedAt(*file)), MB_YESNO) != IDYES) {
        file->Remove();
        return false;
    }
    document.RestoreUnsaved(state, std::move(file));
    // Without a present view the form stays as it was.
    if (const std::optional<ViewState> restored = document.PresentView()) view.RestoreState(*restored);
    return true;
}

}  // namespace

QString RestoreQuestion(const QString& dump, const QDateTime& changed)
{
    // Both texts go in with one arg call, so a "%2" within a dump's name is not replaced by the
    // time.
    return QString::fromLatin1(kRestoreQuestion)
        .arg(dump, changed.toString(QString::fromLatin1(kTimeFormat)));
}

void OfferUnsavedWork(COrvoDoc& document, COrvoView& view)
{
    // A refused or declined file leads on to the next.
    for (std::unique_ptr<RecoveryFile>& file : TakeLeftRecoveryFiles())
        if (Offer(std::move(file), document, view)) return;
}

}  // namespace orvo
