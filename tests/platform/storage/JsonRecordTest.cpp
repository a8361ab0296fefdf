/*
 * Checks how record structs are turned into JSON text and read back, both driven by the member
 * list a struct gives in JsonFields. The writing tests pin the exact bytes, since saved text must
 * not drift. The reading tests separate two grades of failure: text that is not one JSON object
 * makes FromJson return false and leaves the record as it was, while a member of the wrong type
 * keeps its value, is logged, and the read still returns true. JsonReadReport gives the caller the
 * same findings as lists of member paths. Line counts in the captured log are part of the
 * contract, so loops over cases clear it before each read.
 */
#include "platform/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/util/DebugLog.h"

namespace {

using platform::JsonField;

// The enumerators need a signed underlying type: Unknown is written as -1 and must come back as
// -1. A scoped enum without a stated type uses int, which also sets the range a number must fit.
enum class Mood { Unknown = -1, Calm = 0, Happy = 1, Angry = 2 };
// High is 200, above what a signed char holds, so a writer that treats the underlying byte as a
// signed number or as a character gives the wrong text.
enum class Tier : unsigned char { Low = 0, High = 200 };

struct Badge {
    int Id = 0;
    Mood State = Mood::Calm;
    // Pairs the name used in the text with a pointer to the member. The order of the tuple is the
    // order of writing, so moving an entry changes the saved bytes; reading goes by name and does
    // not depend on it.
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Id", &Badge::Id), JsonField("State", &Badge::State));
    }
    bool operator==(const Badge&) const = default;
};

// Stands for a full record: plain values, an enum, a nested record and lists, one of them a list
// of lists. LevelNumber, Speed and IsOn have defaults other than zero, so a reader that zeroes an
// absent or refused member is told apart from one that leaves it alone.
struct Profile {
    std::string Name;
    int LevelNumber = 1;
    float Speed = 4.0f;
    bool IsOn = true;
    Mood Feeling = Mood::Calm;
    Badge Main;
    std::vector<Badge> Badges;
    std::vector<int> Order;
    std::vector<std::string> Tags;
    std::vector<std::vector<int>> Grid;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Name", &Profile::Name),
                               JsonField("LevelNumber", &Profile::LevelNumber),
                               JsonField("Speed", &Profile::Speed), JsonField("IsOn", &Profile::IsOn),
                               JsonField("Feeling", &Profile::Feeling), JsonField("Main", &Profile::Main),
                               JsonField("Badges", &Profile::Badges), JsonField("Order", &Profile::Order),
                               JsonField("Tags", &Profile::Tags), JsonField("Grid", &Profile::Grid));
    }
    // Memberwise comparison lets a test check a whole record at once, which also catches a member
    // that changed when it should not have. It uses float ==, so it cannot tell -0.0 from 0.0 and
    // never matches a NaN.
    bool operator==(const Profile&) const = default;
};

// The other number types a record may use.
struct Wide {
    long long Big = 0;
    double Precise = 0.0;
    Tier Level = Tier::Low;
    std::vector<float> Weights;
    // A vector<bool> hands out proxy objects instead of bool references, so generic list code that
    // binds a bool& to an element does not compile for it.
    std::vector<bool> Flags;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Big", &Wide::Big), JsonField("Precise", &Wide::Precise),
                               JsonField("Level", &Wide::Level), JsonField("Weights", &Wide::Weights),
                               JsonField("Flags", &Wide::Flags));
    }
    bool operator==(const Wide&) const = default;
};

// The edge case of an empty tuple: there is no first member, so neither a separator nor a name may
// be written.
struct Empty {
    static constexpr auto JsonFields() { return std::make_tuple(); }
};

// Must be kept in step with the defaults and the JsonFields order of Profile and Badge. Speed
// appears as 4.0, not 4: a whole float keeps its decimal point.
constexpr const char* DEFAULT_PROFILE =
    R"({"Name":"","LevelNumber":1,"Speed":4.0,"IsOn":true,"Feeling":0,"Main":{"Id":0,"State":0},)"
    R"("Badges":[],"Order":[],"Tags":[],"Grid":[]})";

// Every member differs from its default, so a member lost in writing or reading shows up as a
// difference from this record.
Profile FilledProfile() {
    Profile p;
    p.Name = "Lulu \"the\" doll\n";
    p.LevelNumber = 37;
    p.Speed = 0.35f;
    p.IsOn = false;
    p.Feeling = Mood::Unknown;
    p.Main = {7, Mood::Angry};
    p.Badges = {{0, Mood::Calm}, {1, Mood::Happy}, {2, Mood::Unknown}};
    p.Order = {1, 2, 3, 8, 5};
    // The empty tag and the empty inner list below sit between other elements: dropping them would
    // shift what follows. The ü is a character of more than one byte and is expected in the text
    // as it stands, not as an escape.
    p.Tags = {"a", "", "ü"};
    p.Grid = {{1, 2}, {}, {3}};
    return p;
}

class JsonRecordTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so a test starts with no lines from the one before.
    // Within a test the lines add up until Clear.
    platform::DebugLogCapture mLog;
};

TEST_F(JsonRecordTest, DefaultRecordIsWrittenInDeclaredOrderWithoutWhiteSpace) {
    EXPECT_EQ(platform::ToJson(Profile{}), DEFAULT_PROFILE);
}

// Speed must appear as 0.35. Widening the float to double before printing would give
// 0.3499999940395355 instead.
TEST_F(JsonRecordTest, FilledRecordIsWrittenByteExact) {
    EXPECT_EQ(
        platform::ToJson(FilledProfile()),
        R"({"Name":"Lulu \"the\" doll\n","LevelNumber":37,"Speed":0.35,"IsOn":false,"Feeling":-1,)"
        R"("Main":{"Id":7,"State":2},"Badges":[{"Id":0,"State":0},{"Id":1,"State":1},{"Id":2,"State":-1}],)"
        R"("Order":[1,2,3,8,5],"Tags":["a","","ü"],"Grid":[[1,2],[],[3]]})");
}

TEST_F(JsonRecordTest, RecordWithNoFieldsIsAnEmptyObject) {
    EXPECT_EQ(platform::ToJson(Empty{}), "{}");
    Empty empty;
    // Empty has no member named x; the read still succeeds, because success depends on the text
    // being an object and not on anything matching.
    EXPECT_TRUE(platform::FromJson(R"({"x":1})", empty));
}

TEST_F(JsonRecordTest, FilledRecordRoundTrips) {
    const Profile original = FilledProfile();
    Profile read;
    ASSERT_TRUE(platform::FromJson(platform::ToJson(original), read));
    EXPECT_EQ(read, original);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JsonRecordTest, NegativeEnumRoundTrips) {
    Badge badge{3, Mood::Unknown};
    const std::string text = platform::ToJson(badge);
    EXPECT_EQ(text, R"({"Id":3,"State":-1})");
    Badge read;
    ASSERT_TRUE(platform::FromJson(text, read));
    EXPECT_EQ(read.State, Mood::Unknown);
}

// Reading does not check a number against the enumerators, just against the underlying type. A
// value such as 9 therefore survives a load and a save, and code that switches on the enum has to
// cope with it.
TEST_F(JsonRecordTest, EnumValueWithoutANamedMemberIsKept) {
    Badge read;
    ASSERT_TRUE(platform::FromJson(R"({"State":9})", read));
    EXPECT_EQ(static_cast<int>(read.State), 9);
}

TEST_F(JsonRecordTest, OtherNumberTypesRoundTrip) {
    // The smallest long long has no positive counterpart, so writing the sign and then the negated
    // value would overflow. The double 0.1 and the float 0.1f both print as 0.1, which takes a
    // shortest form worked out for each width.
    Wide wide{
        std::numeric_limits<long long>::min(), 0.1, Tier::High, {0.1f, -2.5f, 1e-7f, 3.4e38f}, {true, false}};
    const std::string text = platform::ToJson(wide);
    EXPECT_EQ(text,
              R"({"Big":-9223372036854775808,"Precise":0.1,"Level":200,"Weights":[0.1,-2.5,1e-07,3.4e+38],)"
              R"("Flags":[true,false]})");
    Wide read;
    ASSERT_TRUE(platform::FromJson(text, read));
    EXPECT_EQ(read, wide);
}

TEST_F(JsonRecordTest, FloatsAreWrittenShortestAndReadBackExactly) {
    // Bit patterns across the range: every one must come back identical.
    const std::vector<std::uint32_t> patterns = {0x3eb33333, 0x3f800001, 0x00000001, 0x007fffff, 0x7f7fffff,
                                                 0xbf7fffff, 0x4b800001, 0x358637bd, 0x80000000, 0x42f6e979};
    // Bits are compared instead of values because == calls -0.0 and 0.0 equal, so a lost sign
    // would go unseen. memcpy is the well-defined way to move between a float and its bits; a
    // pointer cast would break the aliasing rules.
    for (std::uint32_t bits : patterns) {
        Wide wide;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        wide.Weights = {value};
        Wide read;
        ASSERT_TRUE(platform::FromJson(platform::ToJson(wide), read));
        ASSERT_EQ(read.Weights.size(), 1u);
        std::uint32_t readBits;
        std::memcpy(&readBits, &read.Weights[0], sizeof readBits);
        EXPECT_EQ(readBits, bits) << platform::ToJson(wide);
    }
}

// The text is written straight from the fields; it is the text of the record's JSON value, byte for
// byte, whatever the values hold.
TEST_F(JsonRecordTest, TextWrittenFromTheFieldsIsTheTextOfTheRecordsJsonValue) {
    // Builds the reference text by the slower route, through a JSON value. The arguments to dump
    // ask for no indentation, no escaping of non-ASCII characters, and a replacement character for
    // bytes that are not UTF-8; the default handler would throw on names such as the one with
    // \xff.
    auto valueText = [](const auto& record) {
        return platform::ToJsonValue(record).dump(-1, ' ', false,
                                                  platform::OrderedJson::error_handler_t::replace);
    };
    // Covers the empty string, characters that need an escape, control characters, two-byte and
    // four-byte UTF-8, bytes that can never occur in UTF-8, and a three-byte sequence cut after
    // its second byte.
    const std::vector<std::string> names = {
        "",     "plain",    "quote\"",          "back\\slash", "tab\tand\x01",
        "\x7f", "\xc3\xbc", "\xf0\x9f\x92\x83", "bad\xff\xfe", "cut\xe2\x82"};
    for (const std::string& name : names) {
        Profile p = FilledProfile();
        p.Name = name;
        // Adding x moves the end of the name into the middle of the string, so the cut sequence is
        // met both at the end of the text and before another character; the two may take different
        // paths in a UTF-8 decoder.
        p.Tags = {name, name + "x"};
        EXPECT_EQ(platform::ToJson(p), valueText(p)) << name;
    }
    // Mixes signed zero, whole numbers, values near both ends of the range, sizes where the
    // notation may switch to an exponent, and values JSON cannot express. Comparing texts works
    // even for NaN, which would never equal itself as a record.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       2.0f,
                                       0.35f,
                                       1e-7f,
                                       123456789.0f,
                                       3.4e38f,
                                       -1.5e-45f,
                                       1e16f,
                                       65536.5f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       -std::numeric_limits<float>::infinity()};
    Wide wide;
    wide.Weights = floats;
    wide.Flags = {true, false};
    const std::vector<std::pair<long long, double>> numbers = {
        {0, 0.0},
        {-1, 0.1},
        {std::numeric_limits<long long>::min(), 1e300},
        {std::numeric_limits<long long>::max(), -2.5e-300},
        {42, 1.0 / 3.0},
        {7, std::numeric_limits<double>::infinity()}};
    // The same record is reused, so the float list above is written again with each pair. Level
    // follows the sign of the first number: -1 and the smallest long long go with High, the rest
    // with Low.
    for (const auto& [big, precise] : numbers) {
        wide.Big = big;
        wide.Precise = precise;
        wide.Level = big < 0 ? Tier::High : Tier::Low;
        EXPECT_EQ(platform::ToJson(wide), valueText(wide));
    }
    EXPECT_EQ(platform::ToJson(Empty{}), valueText(Empty{}));
}

TEST_F(JsonRecordTest, WritingIntoAKeptBufferReplacesWhatItHeld) {
    // The old content is longer than the 18 characters of the new text, so appending to it or
    // overwriting just its front would leave a visible remainder.
    std::string buffer = "left from the last save, longer than the record";
    platform::WriteJson(Badge{3, Mood::Happy}, buffer);
    EXPECT_EQ(buffer, R"({"Id":3,"State":1})");
}

// JSON has no infinity, so the value is lost on writing: null is not a number, and the reader
// leaves Speed as it found it, here the 4.0 of a fresh record. Read into a record already in use,
// that would be its current value.
TEST_F(JsonRecordTest, NonFiniteFloatIsWrittenAsNullAndReadsAsTheDefault) {
    Profile p;
    p.Speed = std::numeric_limits<float>::infinity();
    const std::string text = platform::ToJson(p);
    EXPECT_NE(text.find(R"("Speed":null)"), std::string::npos);
    Profile read;
    ASSERT_TRUE(platform::FromJson(text, read));
    EXPECT_EQ(read.Speed, 4.0f);
}

TEST_F(JsonRecordTest, BytesThatAreNotUtf8AreReplacedInsteadOfFailing) {
    Profile p;
    // The literal is split because a \x escape takes every hex digit that follows: in one piece,
    // \xffc would be read as a single escape. The expected text below is split for the same
    // reason.
    p.Name =
        "ab\xff"
        "c";
    std::string text;
    ASSERT_NO_THROW(text = platform::ToJson(p));
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The letters on both sides
    // of the bad byte must survive.
    EXPECT_NE(text.find("\"Name\":\"ab\xEF\xBF\xBD"
                        "c\""),
              std::string::npos);
}

TEST_F(JsonRecordTest, AbsentMembersKeepTheRecordDefaults) {
    Profile read;
    // Absence is handled at each level: Main is present but lacks State, so State keeps its
    // default while Id becomes 4.
    ASSERT_TRUE(platform::FromJson(R"({"Name":"Mia","Main":{"Id":4}})", read));
    Profile expected;
    expected.Name = "Mia";
    expected.Main.Id = 4;
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JsonRecordTest, EmptyObjectLeavesEveryDefault) {
    Profile read;
    ASSERT_TRUE(platform::FromJson("{}", read));
    EXPECT_EQ(read, Profile{});
}

TEST_F(JsonRecordTest, UnknownMembersAreIgnored) {
    Profile read;
    ASSERT_TRUE(platform::FromJson(
        R"({"Colour":"red","LevelNumber":5,"Main":{"Extra":[1,{}],"Id":2},"Z":null})", read));
    EXPECT_EQ(read.LevelNumber, 5);
    EXPECT_EQ(read.Main.Id, 2);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JsonRecordTest, MemberOrderInTheTextDoesNotMatter) {
    Profile read;
    ASSERT_TRUE(platform::FromJson(R"({"Order":[4],"Name":"B","LevelNumber":2})", read));
    EXPECT_EQ(read.Name, "B");
    EXPECT_EQ(read.LevelNumber, 2);
    EXPECT_EQ(read.Order, std::vector<int>{4});
}

TEST_F(JsonRecordTest, ReadingIntoAFilledRecordChangesOnlyThePresentMembers) {
    Profile read = FilledProfile();
    // An empty list that is present differs from an absent one: Order is emptied, while Badges,
    // Tags and Grid, which are not mentioned, keep their elements.
    ASSERT_TRUE(platform::FromJson(R"({"LevelNumber":2,"Order":[]})", read));
    Profile expected = FilledProfile();
    expected.LevelNumber = 2;
    expected.Order.clear();
    EXPECT_EQ(read, expected);
}

struct WrongTypeCase {
    const char* Text;
    // For a nested member this is the dotted path from the outer record, such as Main.Id.
    const char* Member;  // named in the log line
};

TEST_F(JsonRecordTest, WrongTypedMembersKeepTheirDefaultAndAreLogged) {
    // A list is taken whole or not at all: one element of the wrong type refuses it. Enums are
    // stricter than integer members: a fraction or a number out of range is refused, not fitted.
    // 4294967296 cut to 32 bits would be 0, which is also the default Calm, so there it is the log
    // line that proves the refusal.
    const WrongTypeCase cases[] = {
        {R"({"LevelNumber":"5"})", "LevelNumber"},
        {R"({"LevelNumber":true})", "LevelNumber"},
        {R"({"LevelNumber":null})", "LevelNumber"},
        {R"({"Name":7})", "Name"},
        {R"({"Name":["x"]})", "Name"},
        {R"({"Speed":"fast"})", "Speed"},
        {R"({"Speed":1e300})", "Speed"},
        {R"({"IsOn":1})", "IsOn"},
        {R"({"IsOn":"true"})", "IsOn"},
        {R"({"Feeling":"Happy"})", "Feeling"},
        {R"({"Feeling":1.5})", "Feeling"},
        {R"({"Feeling":4294967296})", "Feeling"},
        {R"({"Feeling":-1e300})", "Feeling"},
        {R"({"Main":5})", "Main"},
        {R"({"Main":{"Id":"x"}})", "Main.Id"},
        {R"({"Badges":{}})", "Badges"},
        {R"({"Badges":[{"Id":1},3]})", "Badges"},
        {R"({"Badges":[{"Id":"x"},3]})", "Badges"},  // nothing inside the refused list is logged
        {R"({"Order":"1,2,3"})", "Order"},
        {R"({"Order":[1,"2",3]})", "Order"},
        {R"({"Order":[1.5,"2"]})", "Order"},
        {R"({"Tags":[1]})", "Tags"},
        {R"({"Grid":[[1],[2,"x"]]})", "Grid"},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.Text);
        mLog.Clear();
        Profile read;
        ASSERT_TRUE(platform::FromJson(c.Text, read));
        EXPECT_EQ(read, Profile{});
        // Exactly one line: a refused list is reported once, even where an element before the bad
        // one would have earned a line of its own, such as the 1.5 in Order.
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_TRUE(mLog.Contains(std::string("member \"") + c.Member + "\" keeps its value"))
            << mLog.Lines()[0];
    }
}

// Every integer type a record may use.
struct Counts {
    int Small = 0;
    long long Big = 0;
    unsigned Count = 0;
    unsigned char Byte = 0;
    std::vector<int> List;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Small", &Counts::Small), JsonField("Big", &Counts::Big),
                               JsonField("Count", &Counts::Count), JsonField("Byte", &Counts::Byte),
                               JsonField("List", &Counts::List));
    }
    bool operator==(const Counts&) const = default;
};

struct NumberCase {
    const char* Text;
    Counts Read;
    // Paths as they appear in the report and in the log, in the same order; list elements carry
    // their index from zero, as in List[2].
    std::vector<std::string> Adjusted;  // the members whose number had to be fitted, each logged
};

TEST_F(JsonRecordTest, AnyNumberIsReadIntoAnIntegerMemberWithoutItsFractionAndWithinItsRange) {
    // The trailing underscore keeps these names clear of the standard macros INT_MIN and INT_MAX,
    // which the preprocessor would replace.
    constexpr int INT_MIN_ = std::numeric_limits<int>::min();
    constexpr int INT_MAX_ = std::numeric_limits<int>::max();
    constexpr long long LL_MIN = std::numeric_limits<long long>::min();
    constexpr long long LL_MAX = std::numeric_limits<long long>::max();
    // Some cases look harmless but count as fitted: -0.5 becomes 0, which equals the default, and
    // is still reported. 18446744073709551615 fits just an unsigned 64-bit number; a plain cast to
    // a signed type would turn it into -1. In a list each number is fitted on its own and the list
    // is kept. 3.0 and -0.0 lose nothing, so they pass quietly.
    const NumberCase cases[] = {
        {R"({"Small":12.75})", {.Small = 12}, {"Small"}},
        {R"({"Small":-2.5})", {.Small = -2}, {"Small"}},
        {R"({"Small":-0.5})", {}, {"Small"}},
        {R"({"Small":4294967296})", {.Small = INT_MAX_}, {"Small"}},
        {R"({"Small":-2147483649})", {.Small = INT_MIN_}, {"Small"}},
        {R"({"Small":2147483647.9})", {.Small = INT_MAX_}, {"Small"}},
        {R"({"Small":1e300})", {.Small = INT_MAX_}, {"Small"}},
        {R"({"Small":-1e300})", {.Small = INT_MIN_}, {"Small"}},
        {R"({"Small":18446744073709551615})", {.Small = INT_MAX_}, {"Small"}},
        {R"({"Big":9.3e18})", {.Big = LL_MAX}, {"Big"}},
        {R"({"Big":9223372036854775808})", {.Big = LL_MAX}, {"Big"}},
        {R"({"Big":-9.3e18})", {.Big = LL_MIN}, {"Big"}},
        {R"({"Count":-1})", {}, {"Count"}},
        {R"({"Count":4294967296.5})", {.Count = 4294967295u}, {"Count"}},
        {R"({"Byte":256})", {.Byte = 255}, {"Byte"}},
        {R"({"List":[1.5,2,-7.9]})", {.List = {1, 2, -7}}, {"List[0]", "List[2]"}},
        // numbers that need no fitting: read quietly
        {R"({"Small":-7,"Big":-9223372036854775808,"Count":4294967295,"Byte":255})",
         {.Small = -7, .Big = LL_MIN, .Count = 4294967295u, .Byte = 255},
         {}},
        {R"({"Small":3.0,"Big":-0.0,"List":[1e9]})", {.Small = 3, .List = {1000000000}}, {}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.Text);
        mLog.Clear();
        Counts read;
        platform::JsonReadReport report;
        ASSERT_TRUE(platform::FromJson(c.Text, read, &report));
        EXPECT_EQ(read, c.Read);
        EXPECT_EQ(report.Adjusted, c.Adjusted);
        EXPECT_TRUE(report.Unread.empty());
        // An ASSERT, because the loop below indexes the log by the position in Adjusted and would
        // run past its end if a line were missing.
        ASSERT_EQ(mLog.Lines().size(), c.Adjusted.size());
        for (std::size_t i = 0; i < c.Adjusted.size(); ++i)
            EXPECT_EQ(
                mLog.Lines()[i].rfind("JSON record: member \"" + c.Adjusted[i] + "\" holds the number ", 0),
                0u)
                << mLog.Lines()[i];
    }
}

TEST_F(JsonRecordTest, AFittedNumberIsLoggedWithWhatWasRead) {
    Counts read;
    ASSERT_TRUE(platform::FromJson(R"({"Small":12.75,"Count":-3})", read));
    EXPECT_EQ(mLog.Lines(),
              (std::vector<std::string>{R"(JSON record: member "Small" holds the number 12.75; read as 12)",
                                        R"(JSON record: member "Count" holds the number -3; read as 0)"}));
}

TEST_F(JsonRecordTest, TheReportNamesEveryMemberThatKeptItsValue) {
    Profile read;
    platform::JsonReadReport report;
    ASSERT_TRUE(platform::FromJson(
        R"({"Name":1,"LevelNumber":2.5,"Main":{"Id":[]},"Badges":[{"Id":1},{"State":"x"}],"Order":[1,null]})",
        read, &report));
    // Shows how far a refusal reaches. The bad State costs one member of the second badge, and the
    // list stays, so its full path is named; the null in Order is an element of the wrong type, so
    // the whole list is named.
    EXPECT_EQ(report.Unread, (std::vector<std::string>{"Name", "Main.Id", "Badges[1].State", "Order"}));
    EXPECT_EQ(report.Adjusted, std::vector<std::string>{"LevelNumber"});
    // Refused is about the text as a whole, so it stays empty however many members could not be
    // read.
    EXPECT_TRUE(report.Refused.empty());
}

// However deep a member the record does not declare sits (beside a declared member, in a nested
// record, in a record of a list), it is passed over without a word.
TEST_F(JsonRecordTest, UndeclaredMembersAreIgnoredAtEveryDepth) {
    const char* texts[] = {
        R"({"LevelNumber":3,"Extra":[1,{"a":null}]})",
        R"({"LevelNumber":3,"Main":{"Id":4,"Colour":"red"}})",
        R"({"LevelNumber":3,"Badges":[{"Id":1,"State":1,"Since":{"y":2020}},{"Note":"x","Id":2}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        mLog.Clear();
        Profile read;
        platform::JsonReadReport report;
        ASSERT_TRUE(platform::FromJson(text, read, &report));
        // The declared member beside the unknown one must still arrive; passing over the unknown
        // one may not end the read.
        EXPECT_EQ(read.LevelNumber, 3);
        EXPECT_TRUE(report.Unread.empty());
        EXPECT_TRUE(report.Adjusted.empty());
        EXPECT_TRUE(mLog.Lines().empty());
    }
}

TEST_F(JsonRecordTest, WrongTypedMemberOfARecordInAListKeepsOnlyThatMembersDefault) {
    Profile read;
    ASSERT_TRUE(platform::FromJson(R"({"Badges":[{"Id":1,"State":2},{"Id":"two","State":1}]})", read));
    // The second badge keeps its place in the list with Id at its default 0 and State read as 1,
    // which is Happy.
    EXPECT_EQ(read.Badges, (std::vector<Badge>{{1, Mood::Angry}, {0, Mood::Happy}}));
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0],
              R"(JSON record: member "Badges[1].Id" keeps its value: is string, expected an integer)");
}

TEST_F(JsonRecordTest, WrongTypedListElementIsNamedInTheLogLine) {
    Profile read;
    ASSERT_TRUE(platform::FromJson(R"({"Grid":[[1],[2,"x"]]})", read));
    ASSERT_EQ(mLog.Lines().size(), 1u);
    // The indexes count from zero through the nested lists: [1][1] is the "x", second element of
    // the second inner list. The member named is Grid, since that is what keeps its value.
    EXPECT_EQ(mLog.Lines()[0],
              R"(JSON record: member "Grid" keeps its value: element [1][1] is string, expected an integer)");
}

TEST_F(JsonRecordTest, AWrongTypedMemberDoesNotStopTheOthers) {
    Profile read;
    ASSERT_TRUE(platform::FromJson(R"({"Name":"Ok","LevelNumber":"bad","CoinCount":3,"IsOn":false})", read));
    EXPECT_EQ(read.Name, "Ok");
    EXPECT_EQ(read.LevelNumber, 1);
    EXPECT_FALSE(read.IsOn);
}

TEST_F(JsonRecordTest, IntegralNumbersInFloatFormAreReadAsIntegers) {
    Profile read;
    // What matters is the value, not how it is spelled: 12.0 has no fraction to drop, so nothing
    // is logged, and a whole number is accepted for a float.
    ASSERT_TRUE(platform::FromJson(R"({"LevelNumber":12.0,"Speed":3})", read));
    EXPECT_EQ(read.LevelNumber, 12);
    EXPECT_EQ(read.Speed, 3.0f);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JsonRecordTest, IntegerBoundsAreRead) {
    Profile read;
    // Both ends of the int range are inclusive; a clamp or check that is off by one would alter
    // these values.
    ASSERT_TRUE(platform::FromJson(R"({"LevelNumber":-2147483648,"Order":[2147483647]})", read));
    EXPECT_EQ(read.LevelNumber, std::numeric_limits<int>::min());
    EXPECT_EQ(read.Order, std::vector<int>{std::numeric_limits<int>::max()});
}

TEST_F(JsonRecordTest, TextThatIsNotOneJsonObjectIsRejectedAndChangesNothing) {
    const char* texts[] = {"",
                           " ",
                           "not json",
                           "{",
                           R"({"Name":"x")",
                           "[]",
                           "[{}]",
                           "5",
                           "\"text\"",
                           "null",
                           "true",
                           R"({"Name":"x"} trailing)",
                           R"({"a":1}{"b":2})",
                           "\xff\xfe"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Starting from a filled record makes any partial write visible. For the text that lacks
        // its closing brace, Name is complete before the error is met, so the whole text has to be
        // found valid before the first member is touched.
        Profile read = FilledProfile();
        platform::JsonReadReport report;
        EXPECT_FALSE(platform::FromJson(text, read, &report));
        EXPECT_EQ(read, FilledProfile());
        EXPECT_FALSE(report.Refused.empty());
    }
    // A refused text is told to the caller through the return value and the report, not the log; a
    // caller that ignores both gets no sign of it.
    EXPECT_TRUE(mLog.Lines().empty());
}

// Valid JSON, but nested far deeper than any record: refused before a value is built, and the reason
// names the place, not the text.
TEST_F(JsonRecordTest, TextNestedBeyondTheDepthLimitIsRefused) {
    const std::string deep = std::string(90000, '[') + std::string(90000, ']');
    // The deep part sits in a declared member, inside a record of a list, and as the whole text.
    // The last is an array, yet the depth is given as the reason, so that check comes before the
    // one for an object.
    const std::string texts[] = {R"({"Name":)" + deep + "}", R"({"Badges":[{"Id":)" + deep + "}]}", deep};
    for (const std::string& text : texts) {
        Profile read = FilledProfile();
        platform::JsonReadReport report;
        EXPECT_FALSE(platform::FromJson(text, read, &report));
        EXPECT_EQ(read, FilledProfile());
        // Just the beginning is compared, because the byte position differs between the three
        // texts.
        EXPECT_EQ(report.Refused.rfind("nested deeper than 64 levels at byte ", 0), 0u) << report.Refused;
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JsonRecordTest, TheReasonForARefusedTextNamesWhatItHolds) {
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"[1,2,3]", "holds an array of 3 elements, not an object"},
        {"\"text\"", "holds a string of 4 bytes, not an object"},
        {"{\"a\":", "syntax error at byte "},
    };
    for (const auto& c : cases) {
        Profile read;
        platform::JsonReadReport report;
        EXPECT_FALSE(platform::FromJson(c.Text, read, &report));
        EXPECT_EQ(report.Refused.rfind(c.Reason, 0), 0u) << report.Refused;
    }
}

TEST_F(JsonRecordTest, WhiteSpaceAroundTheObjectIsAccepted) {
    Profile read;
    EXPECT_TRUE(platform::FromJson(" \n{ \"LevelNumber\" : 3 }\n", read));
    EXPECT_EQ(read.LevelNumber, 3);
}

TEST_F(JsonRecordTest, RecordEmbedsAsAValueInALargerDocument) {
    platform::OrderedJson document = platform::OrderedJson::object();
    // The value form lets a record sit inside a document built elsewhere, without going through
    // text and parsing it again.
    document["badge"] = platform::ToJsonValue(Badge{5, Mood::Happy});
    EXPECT_EQ(document.dump(), R"({"badge":{"Id":5,"State":1}})");
    Badge read;
    EXPECT_TRUE(platform::FromJsonValue(document["badge"], read));
    EXPECT_EQ(read, (Badge{5, Mood::Happy}));
    // A value that is not an object is turned down here just as FromJson turns down such a text.
    EXPECT_FALSE(platform::FromJsonValue(platform::OrderedJson::array(), read));
}

}  // namespace
