// Fuzz target: the dump checker on arbitrary bytes. A file the decoder refuses has one finding, about the
// file; findings about the file come before those about programs, programs in order; and a file without
// any finding is exactly what the editor would save of it.
#include "dump_check.h"
#include "dump_file.h"
#include "fuzz_target.h"

#include <algorithm>

namespace orvo {

int FuzzOneInput(std::span<const Byte> file)
{
    const std::vector<Finding> findings = CheckDumpFile(file);
    const LoadResult decoded = DecodeDump(file);
    if (!decoded.dump) {
        Require(findings.size() == 1 && findings[0].program == kWholeFile &&
                    findings[0].severity == Severity::Error,
                "a file that holds no dump has one error, about the file");
        return 0;
    }
    Require(std::is_sorted(findings.begin(), findings.end(),
                           [](const Finding& a, const Finding& b) { return a.program < b.program; }),
            "file findings first, then programs in order");
    Require(
        std::all_of(findings.begin(), findings.end(),
                    [](const Finding& f) { return f.program >= kWholeFile && f.program <= kLastProgram; }),
        "every finding names the file or a program of it");
    if (findings.empty()) {
        DumpImage image = decoded.dump->image;
        RenewChecksums(image);
        const std::vector<Byte> saved = EncodeDump(image, decoded.dump->leading);
        Require(std::equal(saved.begin(), saved.end(), file.begin(), file.end()),
                "a file without findings is saved byte for byte as it is");
    }
    return 0;
}

}  // namespace orvo
