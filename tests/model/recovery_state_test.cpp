// Tests of the recovery file's bytes: a state comes back whole, and a damaged or foreign file gives nothing.
#include "recovery_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orvo {

namespace {

// Every field away from its default, so that a field lost or swapped in the coding shows.
RecoveryState SampleState()
{
    RecoveryState state;
    for (std::size_t i = 0; i < kImageSize; ++i)
        state.image.bytes[i] = static_cast<Byte>(i * 7 + 3);
    for (std::size_t i = 0; i < kProgramSize; ++i)
        state.work[i] = static_cast<Byte>(0xFF - i);
    state.leading = 4097;
    state.loaded = true;
    state.program = 100;
    state.modified = true;
    state.path = "/home/u/dumps/live set \xC3\xA9.syx";
    state.source = FileStamp{0x0102030405060708, 99, 18700, 1718000000, 999999999};
    return state;
}

void ExpectSameState(const RecoveryState& a, const RecoveryState& b)
{
    EXPECT_EQ(a.image.bytes, b.image.bytes);
    EXPECT_EQ(a.work, b.work);
    EXPECT_EQ(a.leading, b.leading);
    EXPECT_EQ(a.loaded, b.loaded);
    EXPECT_EQ(a.program, b.program);
    EXPECT_EQ(a.modified, b.modified);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.source, b.source);
}

TEST(RecoveryState, EveryFieldComesBackAsItWasWritten)
{
    RecoveryState unnamed;  // a dump never saved: no path, no source, nothing loaded
    unnamed.work[0] = 1;
    for (const RecoveryState& state : {SampleState(), unnamed}) {
        const RecoveryDecodeResult decoded = DecodeRecovery(EncodeRecovery(state));
        ASSERT_EQ(decoded.status, RecoveryDecode::Ok);
        ExpectSameState(*decoded.state, state);
    }
}

TEST(RecoveryState, LongestPathFitsTheLimitAndALongerOneIsDropped)
{
    RecoveryState state = SampleState();
    state.path.assign(kRecoveryPathLimit, 'p');
    const std::vector<Byte> longest = EncodeRecovery(state);
    EXPECT_EQ(longest.size(), RecoveryFileLimit());
    EXPECT_EQ(DecodeRecovery(longest).state->path, state.path);
    state.path.push_back('p');
    EXPECT_EQ(DecodeRecovery(EncodeRecovery(state)).state->path, "");
}

// A single changed bit anywhere, or a cut anywhere, refuses the whole file: none of it is taken.
TEST(RecoveryState, AnyFlippedBitOrCutIsRefusedWhole)
{
    const std::vector<Byte> good = EncodeRecovery(SampleState());
    constexpr std::size_t kVersionEnd = 10;  // past the magic and version a change is damage, not foreign
    for (std::size_t at = kVersionEnd; at < good.size(); at += 37) {
        std::vector<Byte> flipped = good;
        flipped[at] ^= 0x10;
        const RecoveryDecodeResult decoded = DecodeRecovery(flipped);
        EXPECT_EQ(decoded.status, RecoveryDecode::Damaged) << "bit flipped at " << at;
        EXPECT_FALSE(decoded.state.has_value());
    }
    for (const std::size_t size : {std::size_t{10}, std::size_t{11}, good.size() / 2, good.size() - 1}) {
        const std::vector<Byte> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(DecodeRecovery(cut).status, RecoveryDecode::Damaged) << "cut to " << size;
    }
    std::vector<Byte> longer = good;
    longer.push_back(0);
    EXPECT_EQ(DecodeRecovery(longer).status, RecoveryDecode::Damaged);
}

TEST(RecoveryState, OtherFilesAndVersionsAreForeign)
{
    std::vector<Byte> otherVersion = EncodeRecovery(SampleState());
    otherVersion[8] = 2;
    const std::string syx = "\xF0\x00\x20\x33\x01";
    const struct {
        const char* what;
        std::vector<Byte> bytes;
    } cases[] = {
        {"empty", {}},
        {"a dump", std::vector<Byte>(syx.begin(), syx.end())},
        {"magic only", {'O', 'R', 'V', 'O', 'U', 'N', 'S'}},
        {"version 2", otherVersion},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeRecovery(c.bytes).status, RecoveryDecode::Foreign) << c.what;
}

// Fields the editor could never have written are damage even under a right checksum.
TEST(RecoveryState, FieldsOutOfRangeAreRefused)
{
    for (const int program : {0, 101}) {
        RecoveryState state = SampleState();
        state.program = program;
        EXPECT_EQ(DecodeRecovery(EncodeRecovery(state)).status, RecoveryDecode::Damaged) << program;
    }
    RecoveryState state = SampleState();
    state.leading = 4098;
    EXPECT_EQ(DecodeRecovery(EncodeRecovery(state)).status, RecoveryDecode::Damaged);
}

}  // namespace

}  // namespace orvo
