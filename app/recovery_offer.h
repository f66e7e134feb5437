// The question at start about the unsaved work of an editor that stopped without saving.
#pragma once

#include <QDateTime>
#include <QString>

namespace orvo {

class COrvoDoc;
class COrvoView;

// "DUMP (changed TIME) was not saved when the editor last stopped. Restore the unsaved changes?"
QString RestoreQuestion(const QString& dump, const QDateTime& changed);

// Offers the recovery files of editors that no longer run, one at a time, until one is restored. Yes brings
// its dump and view back, unsaved; No removes the file. A damaged or foreign file is reported, never
// loaded, and left as it is.
void OfferUnsavedWork(COrvoDoc& document, COrvoView& view);

}  // namespace orvo
