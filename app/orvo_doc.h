// The document: the one bulk dump of the run, loaded from and saved to its .syx file.
#pragma once

#include "document.h"
#include "dump_image.h"
#include "program_layout.h"

#include <QString>
#include <QUndoStack>

#include <span>

namespace orvo {

// New is the base's step, which touches neither the image nor the flags: a loaded dump stays loaded.
class COrvoDoc : public CDocument {
public:
    COrvoDoc();
    ~COrvoDoc() override;

    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    bool IsLoaded() const { return m_bLoaded; }
    // Read only: the view, printing, the hex listing and the transfer lists look at the dump through these.
    const DumpImage& Image() const { return m_image; }
    std::span<const Byte, kProgramBlockSize> Programs() const;

    // The undo history of the dump and the view. Every change to the dump is one of its steps, and the
    // document counts as modified exactly while the dump differs from the point marked saved: the last open,
    // New or successful save.
    QUndoStack& History() { return m_history; }
    const QUndoStack& History() const { return m_history; }

    ProgramRecord Record(int n) const;
    // What the history's steps write; saving renews the checksums.
    void WriteRecord(int n, std::span<const Byte, kProgramSize> record);

private:
    bool DumpChangedSinceSaved() const;

    QUndoStack m_history;
    DumpImage m_image;
    int m_nLeading = 0;      // bytes that stood in front of the dump in its file
    bool m_bLoaded = false;  // true once a file has been loaded; never false again
};

}  // namespace orvo
