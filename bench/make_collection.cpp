// Writes a collection of dumps for the collection benchmark: COUNT files in FOLDER, spread over
// subfolders of a hundred, each the demo dump with a few programs changed by the file's number, so that
// the collection has many programs in common and many of its own, as years of backups do.
// Usage: orvo_bench_make_collection FOLDER COUNT
#include "demo_dump.h"
#include "dump_file.h"
#include "program_layout.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFilesPerFolder = 100;
constexpr int kChangedPrograms = 10;  // the programs of each file that differ from the demo dump
constexpr int kProgramStride = 7;     // keeps the changed programs of neighbouring files apart

// Program n of file i differs from the demo in a parameter byte that depends on i.
void ChangePrograms(orvo::DumpImage& image, int file)
{
    for (int k = 0; k < kChangedPrograms; ++k) {
        const int n = orvo::kFirstProgram + (file * kProgramStride + k) % orvo::kLastProgram;
        auto record = orvo::ProgramRecordAt(image, n);
        record[orvo::kParameterOffset + static_cast<std::size_t>(k)] = static_cast<orvo::Byte>(file % 251);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const int count = std::atoi(argv[2]);
    const orvo::DumpImage demo = orvo::MakeDemoDump();
    for (int file = 0; file < count; ++file) {
        const std::filesystem::path folder = root / ("set" + std::to_string(file / kFilesPerFolder));
        std::filesystem::create_directories(folder);
        orvo::DumpImage image = demo;
        ChangePrograms(image, file);
        orvo::RenewChecksums(image);
        const std::vector<orvo::Byte> bytes = orvo::EncodeDump(image, 0);
        const std::string path = (folder / ("dump" + std::to_string(file) + ".syx")).string();
        // A plain write: the benchmark needs no flush to disk, which would make 10,000 files slow to make.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
