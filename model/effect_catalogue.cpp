// The effect catalogue and the chain table as constant data, one row per type id or chain.
#include "effect_catalogue.h"

namespace orvo {

namespace {

// Type ids, named after the first variant of each type.
// clang-format off
constexpr int kEmpty   =  0;
// Each id is also the row index into the name tables below, so an id and its rows must move
// together. The static_assert after the list pins only the first and last id. This type's variants
// also include the HALL and PLATE names, and every chain but 13 has a block of it.
constexpr int kRoom    =  1;
constexpr int kComp    =  2;
// Covers the OVD names too, as variants 2 and 3; they share this type's parameter names.
constexpr int kDist    =  3;
constexpr int kDelay   =  4;
// X.DLY is variant 1 of this type, not a type of its own. Chain 13 uses the type twice, in blocks
// E and F.
constexpr int kSDly    =  5;
constexpr int kMDly    =  6;
// Variants 2 and 3 are the FLAN names, so a block changes between CHORUS and FLAN by its variant
// alone.
constexpr int kChorus  =  7;
constexpr int kPhaser  =  8;
constexpr int kAPan    =  9;
// Not to be confused with kEq (15): this type names five parameters, the fifth being Q, and leaves
// the sixth blank.
constexpr int kPEq     = 10;
// Names only parameters 1 and 6; the blanks between them keep EBAL in the sixth position, where
// the other types that have it also hold it.
constexpr int kPitchS  = 11;
// clang-format on
constexpr int kExciter = 12;
constexpr int kEnsembl = 13;
// clang-format off
constexpr int kRSpk    = 14;
// Names all six parameters, as three pairs that each end in GAIN. Its full and short names begin
// with a blank that belongs to the text.
constexpr int kEq      = 15;
constexpr int kSpSim   = 16;
// A separate type from kAPan (9), with a single named parameter; only chain 19 uses it.
constexpr int kPPan    = 17;
constexpr int kGate    = 18;
// Its parameter names are "----", not four blanks, so a test for blanks does not count them as
// unused.
constexpr int kPWah    = 19;
// The highest id. A type added after it needs a larger kEffectTypeCount and a new row in each of
// the three name tables.
constexpr int kERef    = 20;
// clang-format on
static_assert(kEmpty == kEmptyTypeId && static_cast<std::size_t>(kERef) + 1 == kEffectTypeCount);

using NameRow = std::array<std::string_view, kVariantNameCount>;
using ParameterRow = std::array<std::string_view, kParameterCount>;

// Full names of variants 0 to 6, by type id.
constexpr std::array<NameRow, kEffectTypeCount> kVariantNames = {{
    // clang-format off
    {"-------", "NONE   ", "NONE   ", "NONE   ", "NONE   ", "NONE   ", ""},  //  0
    {"ROOM  1", "ROOM  2", "HALL  1", "HALL  2", "PLATE 1", "PLATE 2", ""},  //  1
    {"COMP   ", "",        "",        "",        "",        "",        ""},  //  2
    {"DIST  1", "DIST  2", "OVD   1", "OVD   2", "",        "",        ""},  //  3
    {"DELAY 1", "DELAY 2", "DELAY 3", "",        "",        "",        ""},  //  4
    {"S.DLY  ", "X.DLY  ", "",        "",        "",        "",        ""},  //  5
    {"M.DLY 1", "M.DLY 2", "",        "",        "",        "",        ""},  //  6
    {"CHORUS1", "CHORUS2", "FLAN  1", "FLAN  2", "",        "",        ""},  //  7
    {"PHASER1", "PHASER2", "",        "",        "",        "",        ""},  //  8
    {"A.PAN 1", "A.PAN 2", "",        "",        "",        "",        ""},  //  9
    {"P.EQ   ", "",        "",        "",        "",        "",        ""},  // 10
    {"PITCH S", "",        "",        "",        "",        "",        ""},  // 11
    {"EXCITER", "",        "",        "",        "",        "",        ""},  // 12
    {"ENSEMBL", "",        "",        "",        "",        "",        ""},  // 13
    {"R.SPK  ", "",        "",        "",        "",        "",        ""},  // 14
    {" EQ    ", "",        "",        "",        "",        "",        ""},  // 15
    {"SP.SIM1", "SP.SIM2", "SP.SIM3", "",        "",        "",        ""},  // 16
    {"P.PAN  ", "",        "",        "",        "",        "",        ""},  // 17
    {"GATE   ", "",        "",        "",        "",        "",        ""},  // 18
    {"P.WAH  ", "",        "",        "",        "",        "",        ""},  // 19
    {"E.REF 1", "E.REF 2", "E.REF 3", "",        "",        "",        ""},  // 20
    // clang-format on
}};

// Short names of variants 0 to 6, by type id.
constexpr std::array<NameRow, kEffectTypeCount> kShortNames = {{
    // clang-format off
    {"----", "NONE", "NONE", "NONE", "NONE", "NONE", ""},  //  0
    {"RM 1", "RM 2", "HL 1", "HL 2", "PL 1", "PL 2", ""},  //  1
    {"COMP", "",     "",     "",     "",     "",     ""},  //  2
    {"DST1", "DST2", "OVD1", "OVD2", "",     "",     ""},  //  3
    {"DLY1", "DLY2", "DLY3", "",     "",     "",     ""},  //  4
    {"SDLY", "XDLY", "",     "",     "",     "",     ""},  //  5
    {"MDL1", "MDL2", "",     "",     "",     "",     ""},  //  6
    {"CHO1", "CHO2", "FLN1", "FLN2", "",     "",     ""},  //  7
    {"PHA1", "PHA2", "",     "",     "",     "",     ""},  //  8
    {"PAN1", "PAN2", "",     "",     "",     "",     ""},  //  9
    {"P.EQ", "",     "",     "",     "",     "",     ""},  // 10
    {"PTCH", "",     "",     "",     "",     "",     ""},  // 11
    {"XCIT", "",     "",     "",     "",     "",     ""},  // 12
    {"ENS ", "",     "",     "",     "",     "",     ""},  // 13
    {"R.SP", "",     "",     "",     "",     "",     ""},  // 14
    {" EQ ", "",     "",     "",     "",     "",     ""},  // 15
    {"SP 1", "SP 2", "SP 3", "",     "",     "",     ""},  // 16
    {"PAN ", "",     "",     "",     "",     "",     ""},  // 17
    {"GATE", "",     "",     "",     "",     "",     ""},  // 18
    {"WAH ", "",     "",     "",     "",     "",     ""},  // 19
    {"ER 1", "ER 2", "ER 3", "",     "",     "",     ""},  // 20
    // clang-format on
}};

// Names of parameters 1 to 6, by type id; four blanks mark a parameter the type does not use.
constexpr std::array<ParameterRow, kEffectTypeCount> kParameterNames = {{
    {"    ", "    ", "    ", "    ", "    ", "    "},  //  0
    {"RevT", "DAMP", "PreD", "L.EQ", "H.EQ", "EBAL"},  //  1
    {"SENS", "ATCK", "LEVL", "    ", "    ", "    "},  //  2
    {"DRIV", "LEVL", "FREQ", "GAIN", " Q  ", "    "},  //  3
    {"TIME", "FINE", "FBAK", "DAMP", "    ", "EBAL"},  //  4
    {"DT-L", "FB-L", "DT-R", "FB-R", "DAMP", "EBAL"},  //  5
    {"TIME", "FINE", "FBAK", "SPD ", "DPTH", "EBAL"},  //  6
    {"SPD ", "DPTH", "FBAK", "TIME", "FINE", "EBAL"},  //  7
    {"SPD ", "DPTH", "MANU", "RESO", "    ", "    "},  //  8
    {"SPD ", "DPTH", "    ", "    ", "    ", "    "},  //  9
    {"L-Fc", "GAIN", "M-Fc", "GAIN", " Q  ", "    "},  // 10
    {"PTCH", "    ", "    ", "    ", "    ", "EBAL"},  // 11
    {"BLND", "FREQ", "    ", "    ", "    ", "    "},  // 12
    {"SPD ", "DPTH", "PreD", "    ", "    ", "EBAL"},  // 13
    {"DPTH", "RATO", "SEL ", "    ", "    ", "    "},  // 14
    {"L-Fc", "GAIN", "M-Fc", "GAIN", "H-Fc", "GAIN"},  // 15
    {"FAT ", "BRIT", "    ", "    ", "    ", "    "},  // 16
    {"DPTH", "    ", "    ", "    ", "    ", "    "},  // 17
    {"LEVL", "ATCK", "REL ", "PreD", "    ", "    "},  // 18
    {"----", "----", "----", "----", "----", "----"},  // 19
    {"TIME", "PreD", "L.EQ", "H.EQ", "    ", "EBAL"},  // 20
}};

// Effect type of blocks A to F, by chain 1 to 20.
constexpr std::array<std::array<int, kBlockCount>, kChainCount> kChainTypes = {{
    // clang-format off
    {kComp,    kDist,    kExciter, kDelay,   kChorus,  kRoom},   //  1
    {kComp,    kEq,      kExciter, kDelay,   kChorus,  kRoom},   //  2
    {kPWah,    kDist,    kEq,      kExciter, kMDly,    kRoom},   //  3
    {kComp,    kDist,    kExciter, kDelay,   kAPan,    kRoom},   //  4
    {kComp,    kDist,    kExciter, kDelay,   kPhaser,  kRoom},   //  5
    {kDist,    kExciter, kSDly,    kEnsembl, kRoom,    kEmpty},  //  6
    {kDist,    kExciter, kSpSim,   kDelay,   kChorus,  kRoom},   //  7
    {kDist,    kEq,      kPWah,    kSpSim,   kMDly,    kRoom},   //  8
    {kComp,    kDist,    kExciter, kPWah,    kMDly,    kRoom},   //  9
    {kExciter, kPitchS,  kMDly,    kAPan,    kSDly,    kRoom},   // 10
    {kPEq,     kComp,    kExciter, kGate,    kPitchS,  kRoom},   // 11
    {kPEq,     kComp,    kEq,      kDelay,   kRoom,    kGate},   // 12
    {kDist,    kExciter, kMDly,    kPitchS,  kSDly,    kSDly},   // 13
    {kComp,    kExciter, kPitchS,  kERef,    kRoom,    kEmpty},  // 14
    {kDist,    kDelay,   kExciter, kRoom,    kRSpk,    kEmpty},  // 15
    {kComp,    kEq,      kExciter, kSDly,    kEnsembl, kRoom},   // 16
    {kEq,      kPitchS,  kExciter, kDelay,   kChorus,  kRoom},   // 17
    {kComp,    kPitchS,  kEq,      kExciter, kDelay,   kRoom},   // 18
    {kComp,    kEq,      kDelay,   kRoom,    kPitchS,  kPPan},   // 19
    {kComp,    kPitchS,  kExciter, kRoom,    kRSpk,    kEmpty},  // 20
    // clang-format on
}};

// Joins the three name tables into one EffectType per id. It runs at compile time, so the
// catalogue is ready before any code can ask for it.
constexpr std::array<EffectType, kEffectTypeCount> MakeCatalogue()
{
    std::array<EffectType, kEffectTypeCount> catalogue{};
    for (std::size_t id = 0; id < kEffectTypeCount; ++id) {
        // The row index becomes the typeId, which keeps catalogue[id].typeId == id: entry 7 takes
        // the CHORUS1 names and typeId 7.
        catalogue[id] =
            EffectType{kVariantNames[id], kShortNames[id], kParameterNames[id], static_cast<int>(id)};
    }
    return catalogue;
}

// Must stay at namespace scope and ahead of the chain table, which stores the addresses of these
// entries as constants.
constexpr std::array<EffectType, kEffectTypeCount> kCatalogue = MakeCatalogue();

// Turns the ids of kChainTypes into pointers to catalogue entries. Blocks of the same type share
// one entry, so blocks E and F of chain 13 hold equal pointers.
constexpr std::array<ChainRow, kChainCount> MakeChainTable()
{
    std::array<ChainRow, kChainCount> table{};
    // Row c belongs to chain c + 1. For c = 0 and k = 1 the id is kDist, so block B of chain 1
    // points to catalogue entry 3. An id outside the catalogue would stop the build, as the loop
    // is evaluated at compile time.
    for (std::size_t c = 0; c < table.size(); ++c) {
        for (std::size_t k = 0; k < kBlockCount; ++k)
            table[c][k] = &kCatalogue[static_cast<std::size_t>(kChainTypes[c][k])];
    }
    return table;
}

// No entry is null: a position the chain leaves empty, such as block F of chain 6, points to the
// entry of type 0.
constexpr std::array<ChainRow, kChainCount> kChainTable = MakeChainTable();

// Shared by both name lookups. An empty result has two sources: a variant outside 0 to 6, or a
// table cell that is itself "".
std::string_view NameOf(const std::array<std::string_view, kVariantNameCount>& names, int variant)
{
    // Variant 7 fits a block's state but has no table column, so it ends here instead of reading
    // past the array.
    if (variant < 0 || static_cast<std::size_t>(variant) >= kVariantNameCount) return {};
    return names[static_cast<std::size_t>(variant)];
}

}  // namespace

// The row has static storage, so the pointer stays valid for the whole run and callers neither
// free nor copy it.
const ChainRow* ChainTableRow(int chain)
{
    if (chain < kFirstChain || chain > kLastChain) return nullptr;
    // Chains count from 1 and rows from 0: chain 1 reads row 0 and chain 20 reads row 19.
    return &kChainTable[static_cast<std::size_t>(chain - kFirstChain)];
}

// Null means a chain or block out of range, not an empty position. Chain 6 with block 5 gives a
// valid entry whose typeId is kEmptyTypeId, so callers must test for both.
const EffectType* ChainTableLookup(int chain, std::size_t block)
{
    const ChainRow* row = ChainTableRow(chain);
    // The row is tested before it is dereferenced below. As block is unsigned, a negative value
    // converted to it becomes huge and is turned away here too.
    if (row == nullptr || block >= kBlockCount) return nullptr;
    return (*row)[block];
}

// Catalogue names are padded with blanks to seven characters, and their views refer to string
// literals. For kRoom variant 3 gives "HALL  2". The empty type gives "-------" for variant 0,
// "NONE   " for 1 to 5 and "" for 6.
std::string_view VariantName(const EffectType& type, int variant)
{
    return NameOf(type.variantNames, variant);
}

// Follows the same variant numbering as VariantName, with names padded to four characters: for
// kRoom variant 3 gives "HL 2".
std::string_view ShortName(const EffectType& type, int variant)
{
    return NameOf(type.shortNames, variant);
}

}  // namespace orvo
