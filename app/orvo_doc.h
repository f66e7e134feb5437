// The document: the one bulk dump of the run, loaded from and saved to its .syx file.
#pragma once

#include "document.h"
#include "dump_image.h"
#include "program_layout.h"

#include <QString>

#include <array>
#include <span>

namespace orvo {

// New is the base's step, which touches neither the image nor the flags: a loaded dump stays loaded.
class COrvoDoc : public CDocument {
public:
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    bool IsLoaded() const { return m_bLoaded; }
    // Read only: the view, printing, the hex listing and the transfer lists look at the dump through these.
    const DumpImage& Image() const { return m_image; }
    std::span<const Byte, kProgramBlockSize> Programs() const;

    // The two edits the view and the dialogs make to the dump; each marks the document modified when it
    // changes the record. Saving renews the checksums.
    void StoreProgram(const WorkProgram& work, int n);  // packs the working copy into program n's record
    void PasteRecord(int n, std::span<const Byte, kProgramSize> record);  // a whole record over program n

    // What storing can change, taken whole and put back whole when a command is cancelled after a store.
    struct ProgramsState {
        std::array<Byte, kProgramBlockSize> programs;
        bool modified;
    };
    ProgramsState GetProgramsState() const;
    void RestoreProgramsState(const ProgramsState& state);

private:
    void MarkIfChanged(std::span<const Byte, kProgramSize> before, std::span<const Byte, kProgramSize> after);

    DumpImage m_image;
    int m_nLeading = 0;      // bytes that stood in front of the dump in its file
    bool m_bLoaded = false;  // true once a file has been loaded; never false again
};

}  // namespace orvo
