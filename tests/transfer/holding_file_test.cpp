// Tests of the holding file: its byte format, damaged and huge files, the file wrappers and the program
// entries.
#include "holding_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvo {

namespace {

// A record whose bytes all differ from those of a record with another seed.
ProgramRecord MakeRecord(Byte seed)
{
    ProgramRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<Byte>(seed * 64 + i);
    return record;
}

std::vector<ProgramRecord> MakeRecords(const std::vector<Byte>& seeds)
{
    std::vector<ProgramRecord> records;
    for (const Byte seed : seeds)
        records.push_back(MakeRecord(seed));
    return records;
}

struct RoundTripCase {
    const char* label;
    std::vector<Byte> seeds;
};

// Readable case names for the test list.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.label;
}

class HoldingRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(HoldingRoundTrip, DecodesTheEncodedRecordsInTheirOrder)
{
    const std::vector<ProgramRecord> records = MakeRecords(GetParam().seeds);
    const std::vector<Byte> bytes = EncodeHoldingFile(records);
    EXPECT_EQ(bytes.size(), 4 + 64 * records.size());
    const HeldPrograms held = DecodeHoldingFile(bytes);
    EXPECT_FALSE(held.damaged);
    EXPECT_EQ(held.records, records);
}

INSTANTIATE_TEST_SUITE_P(Files, HoldingRoundTrip,
                         testing::Values(RoundTripCase{"EmptyCut", {}}, RoundTripCase{"OneRecord", {1}},
                                         RoundTripCase{"DuplicatesKeptInOrder", {3, 1, 3, 3, 2}},
                                         // 258 records need the count's second byte.
                                         RoundTripCase{"CountAboveOneByte", std::vector<Byte>(258, 2)}));

TEST(HoldingEncoding, EmptyCutIsFourZeroBytes)
{
    EXPECT_EQ(EncodeHoldingFile({}), (std::vector<Byte>{0, 0, 0, 0}));
}

TEST(HoldingEncoding, CountIsLittleEndianAndRecordsFollowByteForByte)
{
    std::vector<ProgramRecord> records = MakeRecords(std::vector<Byte>(258, 0));
    records.back() = MakeRecord(3);
    const std::vector<Byte> bytes = EncodeHoldingFile(records);
    ASSERT_EQ(bytes.size(), 4u + 64u * 258u);
    EXPECT_EQ((std::vector<Byte>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<Byte>{0x02, 0x01, 0x00, 0x00}));
    const std::size_t last = 4 + 64 * 257;
    EXPECT_EQ((std::vector<Byte>(bytes.begin() + last, bytes.end())),
              (std::vector<Byte>(records.back().begin(), records.back().end())));
}

struct DamagedCase {
    const char* label;
    std::vector<Byte> countField;  // the file's first bytes, as written by hand
    std::size_t bodySize;          // bytes that follow them
    std::size_t listed;            // whole records expected
    bool damaged;
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.label;
}

class HoldingDecoding : public testing::TestWithParam<DamagedCase> {};

TEST_P(HoldingDecoding, ListsOnlyWholeRecordsAndFlagsDamage)
{
    const DamagedCase& c = GetParam();
    std::vector<Byte> file = c.countField;
    for (std::size_t i = 0; i < c.bodySize; ++i)
        file.push_back(static_cast<Byte>(i * 5 + 1));
    const HeldPrograms held = DecodeHoldingFile(file);
    EXPECT_EQ(held.damaged, c.damaged);
    ASSERT_EQ(held.records.size(), c.listed);
    for (std::size_t r = 0; r < c.listed; ++r)
        for (std::size_t i = 0; i < 64; ++i)
            ASSERT_EQ(held.records[r][i], file[4 + 64 * r + i]) << "record " << r << " byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HoldingDecoding,
    testing::Values(DamagedCase{"Exact", {0x02, 0, 0, 0}, 128, 2, false},
                    DamagedCase{"EmptyCut", {0, 0, 0, 0}, 0, 0, false},
                    DamagedCase{"NoBytes", {}, 0, 0, true},
                    DamagedCase{"ShorterThanCount", {0x01, 0}, 0, 0, true},
                    DamagedCase{"ThreeBytes", {0x01, 0, 0}, 0, 0, true},
                    DamagedCase{"TruncatedRecord", {0x03, 0, 0, 0}, 128 + 10, 2, true},
                    DamagedCase{"CountWithoutRecords", {0x05, 0, 0, 0}, 0, 0, true},
                    DamagedCase{"MinusOne", {0xFF, 0xFF, 0xFF, 0xFF}, 128, 0, true},
                    DamagedCase{"MostNegative", {0x00, 0x00, 0x00, 0x80}, 64, 0, true},
                    // A huge count must not make the reader list or allocate what is not there.
                    DamagedCase{"LargestCount", {0xFF, 0xFF, 0xFF, 0x7F}, 64, 1, true},
                    // Bytes after the count's records are not part of the file.
                    DamagedCase{"BytesLeftOver", {0x01, 0, 0, 0}, 64 + 64 + 3, 1, false},
                    DamagedCase{"EmptyCutWithBytesAfterIt", {0, 0, 0, 0}, 5, 0, false},
                    DamagedCase{"MostListedRecords", {0x00, 0x00, 0x01, 0}, 64 * 65536, 65536, false},
                    // A paste lists no more than 65536 records, whatever the count and the file hold.
                    DamagedCase{"MoreThanListed", {0x01, 0x00, 0x01, 0}, 64 * 65537, 65536, true}));

void WriteBytes(const std::string& path, const std::vector<Byte>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class HoldingFileOnDisk : public testing::Test {
protected:
    TempFolder folder_;
    const std::string path_ = folder_.File(kHoldingFileName);
};

TEST_F(HoldingFileOnDisk, ReadsBackWhatWasWritten)
{
    const std::vector<ProgramRecord> records = MakeRecords({2, 7, 2});
    ASSERT_TRUE(WriteHoldingFile(path_, records).ok());
    EXPECT_EQ(std::filesystem::file_size(path_), 4u + 64u * 3u);
    const std::optional<HeldPrograms> read = ReadHoldingFile(path_);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->damaged);
    EXPECT_EQ(read->records, records);
}

TEST_F(HoldingFileOnDisk, MissingFileCannotBeRead)
{
    EXPECT_FALSE(ReadHoldingFile(path_).has_value());
}

// Nobody writes the fifo: the paste must not wait for a writer, and a fifo is no holding file.
TEST_F(HoldingFileOnDisk, FifoIsNotReadAndNotWaitedFor)
{
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    alarm(20);  // a read that waits ends the test program
    EXPECT_FALSE(ReadHoldingFile(path_).has_value());
    alarm(0);
}

struct HugeFileCase {
    const char* label;
    std::uint32_t count;
    std::size_t listed;
    bool damaged;
};

void PrintTo(const HugeFileCase& c, std::ostream* os)
{
    *os << c.label;
}

class HugeHoldingFile : public HoldingFileOnDisk, public testing::WithParamInterface<HugeFileCase> {};

// A 2 GiB file (sparse, so its records are zero bytes) is read only as far as the count's records lie.
TEST_P(HugeHoldingFile, IsReadOnlyAsFarAsItsRecords)
{
    const HugeFileCase& c = GetParam();
    std::vector<Byte> head = EncodeHoldingFile(MakeRecords({1, 2}));
    for (std::size_t i = 0; i < 4; ++i)
        head[i] = static_cast<Byte>(c.count >> (8 * i));
    WriteBytes(path_, head);
    std::filesystem::resize_file(path_, std::uintmax_t{1} << 31);
    const std::optional<HeldPrograms> read = ReadHoldingFile(path_);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->damaged, c.damaged);
    ASSERT_EQ(read->records.size(), c.listed);
    EXPECT_EQ(read->records[0], MakeRecord(1));
    EXPECT_EQ(read->records[1], MakeRecord(2));
}

INSTANTIATE_TEST_SUITE_P(Files, HugeHoldingFile,
                         testing::Values(HugeFileCase{"TwoRecords", 2, 2, false},
                                         HugeFileCase{"LargestCount", 0x7FFFFFFF, 65536, true}));

TEST_F(HoldingFileOnDisk, FailedWriteLeavesTheOldFileIntact)
{
    const std::vector<ProgramRecord> old = MakeRecords({1});
    ASSERT_TRUE(WriteHoldingFile(path_, old).ok());

    // A file size limit below the new file's size makes the write fail, even for root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult result = WriteHoldingFile(path_, MakeRecords({4, 5, 6, 7}));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok());
    const std::optional<HeldPrograms> read = ReadHoldingFile(path_);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->damaged);
    EXPECT_EQ(read->records, old);
}

ProgramRecord RecordNamed(const std::string& name)
{
    ProgramRecord record = MakeRecord(1);
    for (std::size_t i = 0; i < 7; ++i)
        record[9 + i] = static_cast<Byte>(name[i]);
    return record;
}

struct EntryCase {
    int number;
    std::string name;  // the seven name bytes
    std::string entry;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << "program " << c.number;
}

class ProgramEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(ProgramEntries, ShowNumberInThreeColumnsAndNameUpToItsFirstZero)
{
    EXPECT_EQ(ProgramEntry(GetParam().number, RecordNamed(GetParam().name)), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Entries, ProgramEntries,
                         testing::Values(EntryCase{5, "ABCDEFG", "  5.ABCDEFG"},
                                         EntryCase{100, std::string("AB\0CDEF", 7), "100.AB"},
                                         EntryCase{12, std::string(7, '\0'), " 12."},
                                         // Name bytes are kept raw, blanks and bytes above 0x7F included.
                                         EntryCase{42, "Caf\xE9   ", " 42.Caf\xE9   "}));

TEST(ProgramEntryPrefix, IsTheNumberPartOfAnEntry)
{
    EXPECT_EQ(ProgramEntryPrefix(7), "  7.");
    EXPECT_EQ(ProgramEntryPrefix(100), "100.");
}

struct NumberCase {
    std::string entry;
    std::optional<int> number;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.entry << '"';
}

class EntryNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(EntryNumbers, ReadTheDecimalNumberBeforeTheFullStop)
{
    EXPECT_EQ(ProgramNumberOfEntry(GetParam().entry), GetParam().number) << '"' << GetParam().entry << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryNumbers,
    testing::Values(NumberCase{"  5.ABCDEFG", 5}, NumberCase{"100.AB", 100}, NumberCase{" 12.", 12},
                    NumberCase{"  1.9.5", 1}, NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt},
                    NumberCase{"  .NAME", std::nullopt}, NumberCase{"  7NAME", std::nullopt},
                    NumberCase{" 1 2.X", std::nullopt}, NumberCase{" -5.X", std::nullopt},
                    // Numbers that name no program must not reach the image.
                    NumberCase{"  0.X", std::nullopt}, NumberCase{"101.X", std::nullopt},
                    NumberCase{"99999999999999999999.X", std::nullopt}));

TEST(EntryNumbers, EveryProgramEntryGivesBackItsNumber)
{
    // A name made of digits and full stops must not be taken for part of the number.
    const ProgramRecord record = RecordNamed("12.34.5");
    for (int n = 1; n <= 100; ++n)
        ASSERT_EQ(ProgramNumberOfEntry(ProgramEntry(n, record)), n);
}

}  // namespace

}  // namespace orvo
