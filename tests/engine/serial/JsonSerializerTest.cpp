/*
 * Fixes both the exact text JsonSerializer writes and the rules by which it reads text back. Small
 * records list their members in VisitFields, and that one list drives writing and reading, so a
 * record usually needs no other code. The tests move from writing through hooks and reading rules
 * to the non-template visitor form and adapters for types without a field list. Reading is
 * tolerant by default: absent members keep their values and unknown ones are ignored, while a
 * wrong type or range raises a SerializationError naming the member's path. HookLog is shared
 * state, so a test that inspects it clears it first.
 */
#include "engine/serial/JsonSerializer.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Fixtures

// Stand-in for the game's bit set (the real type comes later): 32 flags per word.
struct BitFlagsFixture {
    std::vector<uint32_t> _flags;
    int32_t _totalFlagNum = 0;

    // Rounds up to whole words: 40 flags give (40 + 31) / 32 = 2 words, and 0 flags give none.
    explicit BitFlagsFixture(int32_t total = 0)
        : _flags(static_cast<std::size_t>((total + 31) / 32), 0u), _totalFlagNum(total) {}
    // The bit must lie within the words allocated by the constructor, as the index is not checked.
    // Bit 33 lands in word 1 as 1 << 1, which is 2.
    void Set(int32_t bit) { _flags[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32); }

    // The visitor decides whether a Field call writes the member or fills it, so the list serves
    // both directions. Its order is the order of the written text, and its strings, not the C++
    // names, are what the text contains.
    template <class V> void VisitFields(V& v) {
        v.Field("_flags", _flags);
        v.Field("_totalFlagNum", _totalFlagNum);
    }
};

// The negative value shows that enums travel as signed numbers where their underlying type is
// signed.
enum class Colour : int32_t { Red = 1, Green = 2, Minus = -7 };
// 200 does not fit a signed byte, so it comes back right only if the unsigned underlying type is
// respected.
enum class Small : uint8_t { A = 0, B = 200 };
enum Plain { PlainZero, PlainOne };

struct Leaf {
    int32_t a = 1;
    std::string s = "leaf";
    template <class V> void VisitFields(V& v) {
        v.Field("a", a);
        v.Field("s", s);
    }
    bool operator==(const Leaf&) const = default;
};

// Holds one member for each kind of value the serializer supports, many of them at the edge of
// their range. A member added here also belongs in VisitFields, in ExpectSame and, at the same
// position, in the expected text of the declaration-order test.
struct Everything {
    int32_t i32 = -5;
    uint32_t u32 = 4294967295u;
    int64_t i64min = std::numeric_limits<int64_t>::min();
    int64_t i64max = std::numeric_limits<int64_t>::max();
    // Above the int64 range and beyond what a double holds exactly, so passing it through either
    // type on the way would change it.
    uint64_t u64 = std::numeric_limits<uint64_t>::max();
    int16_t i16 = -300;
    uint8_t u8 = 255;
    float f = 0.1f;
    double d = 0.1;
    bool yes = true;
    // A quote, a backslash and a newline, which have to be escaped, followed by one three-byte
    // UTF-8 character, which is written as it is.
    std::string text = "q\"\\\n\xE3\x81\x82";
    Colour colour = Colour::Minus;
    Small small = Small::B;
    Plain plain = PlainOne;
    std::vector<float> floats{62.5f, 16.0f, 0.99902344f};
    std::vector<bool> bits{true, false, true};
    std::vector<std::vector<int32_t>> grid{{1, 2}, {}, {3}};
    std::array<int32_t, 3> fixed{7, 8, 9};
    Leaf leaf;
    std::vector<Leaf> leaves{Leaf{2, "x"}, Leaf{3, "y"}};
    std::optional<int32_t> someInt = 4;
    // Stays empty on purpose, so that the written form of an absent value, null, is covered next
    // to a present one.
    std::optional<int32_t> noInt;
    std::optional<Leaf> someLeaf = Leaf{5, "o"};
    std::shared_ptr<Leaf> shared = std::make_shared<Leaf>(Leaf{6, "p"});
    std::shared_ptr<Leaf> noShared;
    std::unique_ptr<Leaf> unique = std::make_unique<Leaf>(Leaf{7, "u"});
    // A Json member has no fixed shape and passes through unchanged, here with a number and a
    // string mixed in one array.
    Json raw = Json::object({{"k", Json::array({1, "two"})}});

    template <class V> void VisitFields(V& v) {
        v.Field("i32", i32);
        v.Field("u32", u32);
        v.Field("i64min", i64min);
        v.Field("i64max", i64max);
        v.Field("u64", u64);
        v.Field("i16", i16);
        v.Field("u8", u8);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("yes", yes);
        v.Field("text", text);
        v.Field("colour", colour);
        v.Field("small", small);
        v.Field("plain", plain);
        v.Field("floats", floats);
        v.Field("bits", bits);
        v.Field("grid", grid);
        v.Field("fixed", fixed);
        v.Field("leaf", leaf);
        v.Field("leaves", leaves);
        v.Field("someInt", someInt);
        v.Field("noInt", noInt);
        v.Field("someLeaf", someLeaf);
        v.Field("shared", shared);
        v.Field("noShared", noShared);
        v.Field("unique", unique);
        v.Field("raw", raw);
    }
};

// Compares member by member so that a failure names the member at fault. Pointers are compared by
// the object they point to, since reading creates new objects. Floats use ==, so this helper would
// not suit NaN.
void ExpectSame(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.i64min, b.i64min);
    EXPECT_EQ(a.i64max, b.i64max);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.i16, b.i16);
    EXPECT_EQ(a.u8, b.u8);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.yes, b.yes);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.small, b.small);
    EXPECT_EQ(a.plain, b.plain);
    EXPECT_EQ(a.floats, b.floats);
    EXPECT_EQ(a.bits, b.bits);
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.fixed, b.fixed);
    EXPECT_EQ(a.leaf, b.leaf);
    EXPECT_EQ(a.leaves, b.leaves);
    EXPECT_EQ(a.someInt, b.someInt);
    EXPECT_EQ(a.noInt, b.noInt);
    EXPECT_EQ(a.someLeaf, b.someLeaf);
    // ASSERT leaves the function on a mismatch, so below this line a non-null a.shared guarantees
    // that b.shared can be dereferenced.
    ASSERT_EQ(a.shared == nullptr, b.shared == nullptr);
    if (a.shared) {
        EXPECT_EQ(*a.shared, *b.shared);
    }
    // Only nullness is compared, because the tests using this helper keep noShared null.
    ASSERT_EQ(a.noShared == nullptr, b.noShared == nullptr);
    ASSERT_EQ(a.unique == nullptr, b.unique == nullptr);
    if (a.unique) {
        EXPECT_EQ(*a.unique, *b.unique);
    }
    EXPECT_EQ(a.raw, b.raw);
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(JsonSerializerTest, BitFlagsRecordIsWrittenByteExact) {
    BitFlagsFixture flags(40);
    flags.Set(0);
    flags.Set(33);
    // Bit 0 makes the first word 1; bit 33 is bit 1 of the second word and makes it 2.
    EXPECT_EQ(JsonSerializer::ToJson(flags), R"({"_flags":[1,2],"_totalFlagNum":40})");
}

struct FloatBox {
    float v = 0;
    template <class V> void VisitFields(V& vis) { vis.Field("v", v); }
};
// Kept apart from FloatBox because the shortest form depends on the type: 0.1f is written as 0.1,
// but the same number widened to double needs 0.10000000149011612.
struct DoubleBox {
    double v = 0;
    template <class V> void VisitFields(V& vis) { vis.Field("v", v); }
};

TEST(JsonSerializerTest, FloatsAreWrittenInShortestRoundTripForm) {
    // Whole numbers lose their fraction, as in 16, yet negative zero keeps "-0.0". JSON has no
    // number for NaN or the infinities, so these are written as strings, and the loop shows that
    // the strings are read back.
    const std::pair<float, const char*> cases[] = {
        {0.1f, R"({"v":0.1})"},
        {62.5f, R"({"v":62.5})"},
        {16.0f, R"({"v":16})"},
        {0.99902344f, R"({"v":0.99902344})"},
        {1e-7f, R"({"v":1e-07})"},
        {1e20f, R"({"v":1e+20})"},
        {3.4028235e38f, R"({"v":3.4028235e+38})"},
        {-0.0f, R"({"v":-0.0})"},
        {std::numeric_limits<float>::quiet_NaN(), R"({"v":"NaN"})"},
        {std::numeric_limits<float>::infinity(), R"({"v":"Infinity"})"},
        {-std::numeric_limits<float>::infinity(), R"({"v":"-Infinity"})"},
    };
    for (const auto& [value, want] : cases) {
        const std::string text = JsonSerializer::ToJson(FloatBox{value});
        EXPECT_EQ(text, want);
        const FloatBox back = JsonSerializer::FromJson<FloatBox>(text);
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back.v));
        } else {
            // Bits are compared because -0.0f == 0.0f would hide a lost sign. NaN is tested
            // separately, since its bit pattern is not part of what is promised.
            EXPECT_EQ(std::bit_cast<uint32_t>(back.v), std::bit_cast<uint32_t>(value)) << text;
        }
    }
}

TEST(JsonSerializerTest, DoublesAreWrittenInShortestRoundTripForm) {
    const std::pair<double, const char*> cases[] = {
        {0.1, R"({"v":0.1})"},
        {1.0 / 3.0, R"({"v":0.3333333333333333})"},
        {static_cast<double>(0.1f), R"({"v":0.10000000149011612})"},
        {1e300, R"({"v":1e+300})"},
        {-2.5, R"({"v":-2.5})"},
    };
    for (const auto& [value, want] : cases) {
        const std::string text = JsonSerializer::ToJson(DoubleBox{value});
        EXPECT_EQ(text, want);
        EXPECT_EQ(JsonSerializer::FromJson<DoubleBox>(text).v, value);
    }
}

// Each text is a decimal that must become the nearest float, whether it has more digits than a
// float needs or is a plain integer.
TEST(JsonSerializerTest, FloatReadsRoundTheDecimalNotTheDouble) {
    // Texts written by other tools: long forms of floats still read as the nearest float.
    EXPECT_EQ(JsonSerializer::FromJson<FloatBox>(R"({"v":0.10000000149011612})").v, 0.1f);
    EXPECT_EQ(JsonSerializer::FromJson<FloatBox>(R"({"v":3})").v, 3.0f);
    EXPECT_EQ(JsonSerializer::FromJson<FloatBox>(R"({"v":-3})").v, -3.0f);
    EXPECT_EQ(JsonSerializer::FromJson<FloatBox>(R"({"v":1e-50})").v, 0.0f); // underflow reads as zero
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38. Too large is an error,
    // whereas too small, as in 1e-50 above, becomes zero.
    EXPECT_THROW(JsonSerializer::FromJson<FloatBox>(R"({"v":1e39})"), SerializationError);
}

TEST(JsonSerializerTest, EverythingIsWrittenInDeclarationOrderWithTheGivenNames) {
    // Raw strings do not process escapes, so the UTF-8 bytes sit in an ordinary literal between
    // two raw pieces, and the quote that closes "text" opens the piece after it. Optionals and
    // pointers add no wrapper: their content or null appears directly.
    const std::string want =
        R"({"i32":-5,"u32":4294967295,"i64min":-9223372036854775808,"i64max":9223372036854775807,)"
        R"("u64":18446744073709551615,"i16":-300,"u8":255,"f":0.1,"d":0.1,"yes":true,)"
        R"("text":"q\"\\\n)"
        "\xE3\x81\x82"
        R"(","colour":-7,"small":200,"plain":1,)"
        R"("floats":[62.5,16,0.99902344],"bits":[true,false,true],"grid":[[1,2],[],[3]],"fixed":[7,8,9],)"
        R"("leaf":{"a":1,"s":"leaf"},"leaves":[{"a":2,"s":"x"},{"a":3,"s":"y"}],"someInt":4,"noInt":null,)"
        R"("someLeaf":{"a":5,"s":"o"},"shared":{"a":6,"s":"p"},"noShared":null,"unique":{"a":7,"s":"u"},)"
        R"("raw":{"k":[1,"two"]}})";
    EXPECT_EQ(JsonSerializer::ToJson(Everything{}), want);
}

TEST(JsonSerializerTest, EverythingRoundTrips) {
    Everything original;
    original.i32 = std::numeric_limits<int32_t>::min();
    original.u32 = 4294967295u;
    // The smallest normal float, negated, and below it the smallest subnormal double: values that
    // come back changed if digits are dropped or tiny numbers are flushed to zero.
    original.f = -1.17549435e-38f;
    original.d = 5e-324;
    // The explicit length keeps the embedded zero character; without it the string would end after
    // "nul".
    original.text = std::string("nul\0inside", 10);
    original.leaves.push_back(Leaf{-1, ""});
    original.noShared = nullptr;
    original.shared->a = 99;

    const std::string text = JsonSerializer::ToJson(original);
    Everything back;
    // These members are blanked or changed so that they can match original only if the read really
    // fills them, not because both objects started from the same defaults.
    back.i32 = 0;
    back.shared.reset();
    back.unique.reset();
    back.someLeaf.reset();
    back.leaves.clear();
    back.noInt = 12; // null in the text empties it
    JsonSerializer::FromJsonOverwrite(text, back);
    ExpectSame(original, back);
    EXPECT_EQ(JsonSerializer::ToJson(back), text) << "the text is stable";

    // The second way in: FromJson begins with a newly constructed object instead of one supplied
    // by the caller, and has to end in the same state.
    const auto fresh = JsonSerializer::FromJson<Everything>(text);
    ExpectSame(original, fresh);
}

struct Pair {
    std::shared_ptr<Leaf> first, second;
    template <class V> void VisitFields(V& v) {
        v.Field("first", first);
        v.Field("second", second);
    }
};

TEST(JsonSerializerTest, SharedPointersAreWrittenByValue) {
    Pair p;
    p.first = std::make_shared<Leaf>(Leaf{3, "same"});
    // Two pointers to one object. The text cannot say that they are shared, so the object is
    // written twice and comes back as two separate, equal objects.
    p.second = p.first;
    const std::string text = JsonSerializer::ToJson(p);
    EXPECT_EQ(text, R"({"first":{"a":3,"s":"same"},"second":{"a":3,"s":"same"}})");
    const Pair back = JsonSerializer::FromJson<Pair>(text);
    ASSERT_TRUE(back.first && back.second);
    EXPECT_NE(back.first, back.second);
    EXPECT_EQ(*back.first, *back.second);
}

struct Holder {
    std::shared_ptr<Leaf> ptr;
    template <class V> void VisitFields(V& v) { v.Field("ptr", ptr); }
};

TEST(JsonSerializerTest, ReadingNeverWritesThroughASharedPointer) {
    auto shared = std::make_shared<Leaf>(Leaf{1, "kept"});
    Holder h{shared};
    // Only a is given. Reading builds a new Leaf instead of filling the pointed-to one, which
    // would also have changed the object seen through shared. This differs from a record held by
    // value, which is read in place and keeps its absent members.
    JsonSerializer::FromJsonOverwrite(R"({"ptr":{"a":2}})", h);
    EXPECT_EQ(shared->a, 1) << "the other holder's object is untouched";
    ASSERT_TRUE(h.ptr);
    EXPECT_NE(h.ptr, shared);
    EXPECT_EQ(h.ptr->a, 2);
    EXPECT_EQ(h.ptr->s, "leaf") << "a new object starts from its constructor values";
}

struct Twice {
    int32_t a = 0, b = 0;
    template <class V> void VisitFields(V& v) {
        v.Field("a", a);
        // Repeats the name "a" on purpose: one JSON object would need two members of that name,
        // and writing refuses rather than lose one.
        v.Field("a", b);
    }
};

TEST(JsonSerializerTest, DuplicateMemberNameIsAnError) {
    EXPECT_THROW(JsonSerializer::ToJson(Twice{}), SerializationError);
}

// ---------------------------------------------------------------------------------------------
// Hooks

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

struct HookLeaf {
    std::string tag;
    // Not listed in VisitFields and therefore never in the text: a 1 found after reading can only
    // come from the hook.
    int32_t fixedUp = 0;
    void BeforeSerialize() { HookLog().push_back(tag + ":Before"); }
    void AfterDeserialize() {
        HookLog().push_back(tag + ":After");
        fixedUp = 1;
    }
    template <class V> void VisitFields(V& v) { v.Field("tag", tag); }
};

struct HookMiddle {
    std::string tag;
    HookLeaf leaf;
    std::string mirror; // filled by BeforeSerialize, like the game's dictionary-to-list hooks
    // Stays -1 until AfterDeserialize has run; 1 then proves that the leaf's own hook ran earlier,
    // and 0 would mean the order was wrong.
    int32_t leafFixedUpSeen = -1;
    // Changes members that are about to be written. This works only because the hook runs before
    // the fields are visited: for tag "list1" the text gets mirror "from list1" and leaf tag
    // "list1.leaf".
    void BeforeSerialize() {
        HookLog().push_back(tag + ":Before");
        mirror = "from " + tag;
        leaf.tag = tag + ".leaf";
    }
    void AfterDeserialize() {
        HookLog().push_back(tag + ":After");
        leafFixedUpSeen = leaf.fixedUp; // children are read (and fixed up) first
    }
    template <class V> void VisitFields(V& v) {
        v.Field("tag", tag);
        v.Field("leaf", leaf);
        v.Field("mirror", mirror);
    }
};

// Only one of the two hooks.
struct OnlyAfter {
    int32_t x = 0;
    bool after = false;
    void AfterDeserialize() { after = true; }
    template <class V> void VisitFields(V& v) { v.Field("x", x); }
};

// Places hooked records directly, in a vector, behind a shared pointer, in an optional and in an
// array, so that no container can skip the hooks of its content unnoticed.
struct HookRoot {
    HookMiddle first;
    std::vector<HookMiddle> list;
    std::shared_ptr<HookMiddle> ptr;
    std::optional<HookMiddle> opt;
    std::array<HookLeaf, 1> arr;
    OnlyAfter only;
    void BeforeSerialize() { HookLog().push_back("root:Before"); }
    void AfterDeserialize() { HookLog().push_back("root:After"); }
    template <class V> void VisitFields(V& v) {
        v.Field("first", first);
        v.Field("list", list);
        v.Field("ptr", ptr);
        v.Field("opt", opt);
        v.Field("arr", arr);
        v.Field("only", only);
    }
};

// This concept asks for both hooks, while OnlyAfter has one. A single hook is detected on its own,
// so a record does not need an empty partner for it.
static_assert(HasSerializationCallbacks<HookRoot>);
static_assert(!HasSerializationCallbacks<OnlyAfter>);
static_assert(HasAfterDeserialize<OnlyAfter>);
static_assert(Serializable<HookRoot>);
// Serializable describes records with a field list; an int is still a valid field, it just has no
// fields of its own.
static_assert(!Serializable<int>);

TEST(JsonSerializerTest, HooksRunOnEveryNestedRecordInOrder) {
    HookRoot root;
    root.first.tag = "first";
    root.list.resize(2);
    root.list[0].tag = "list0";
    root.list[1].tag = "list1";
    root.ptr = std::make_shared<HookMiddle>();
    root.ptr->tag = "ptr";
    root.opt.emplace();
    root.opt->tag = "opt";
    root.arr[0].tag = "arr0";

    HookLog().clear();
    const std::string text = JsonSerializer::ToJson(root);
    // Depth first, with siblings in VisitFields order: each middle record logs before its leaf,
    // and list0 is finished before list1 begins. OnlyAfter has no write hook and leaves no entry.
    const std::vector<std::string> writeOrder = {
        "root:Before",       "first:Before", "first.leaf:Before", "list0:Before",
        "list0.leaf:Before", "list1:Before", "list1.leaf:Before", "ptr:Before",
        "ptr.leaf:Before",   "opt:Before",   "opt.leaf:Before",   "arr0:Before",
    };
    EXPECT_EQ(HookLog(), writeOrder) << "top-down: a parent's hook runs first and may fill its children";
    EXPECT_NE(text.find(R"("mirror":"from list1")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tag":"list1.leaf")"), std::string::npos) << text;

    HookLog().clear();
    const HookRoot back = JsonSerializer::FromJson<HookRoot>(text);
    // The reverse within each branch: a leaf before its middle record and the root last, so a
    // parent's hook can rely on finished children. The hook of OnlyAfter runs too but does not
    // log; its flag is checked below.
    const std::vector<std::string> readOrder = {
        "first.leaf:After", "first:After", "list0.leaf:After", "list0:After",
        "list1.leaf:After", "list1:After", "ptr.leaf:After",   "ptr:After",
        "opt.leaf:After",   "opt:After",   "arr0:After",       "root:After",
    };
    EXPECT_EQ(HookLog(), readOrder) << "bottom-up: children are read and fixed up before their parent";
    EXPECT_EQ(back.first.leafFixedUpSeen, 1);
    EXPECT_EQ(back.list.at(1).leafFixedUpSeen, 1);
    EXPECT_EQ(back.ptr->leafFixedUpSeen, 1);
    EXPECT_EQ(back.arr[0].fixedUp, 1);
    EXPECT_TRUE(back.only.after);
}

TEST(JsonSerializerTest, AfterDeserializeRunsEvenWhenTheObjectIsEmpty) {
    HookLog().clear();
    const HookRoot back = JsonSerializer::FromJson<HookRoot>("{}");
    // The root itself is read even from an empty object, so its hook runs; no nested record is
    // named in the text, so none of theirs do.
    EXPECT_EQ(HookLog(), std::vector<std::string>{"root:After"});
    EXPECT_FALSE(back.only.after) << "a member absent from the text is not read, so its hook does not run";
}

struct ThrowingHook {
    int32_t x = 0;
    void BeforeSerialize() {}
    void AfterDeserialize() {
        if (x < 0) throw ArgumentError("x must not be negative");
    }
    template <class V> void VisitFields(V& v) { v.Field("x", x); }
};

// An exception thrown by a hook keeps its own type and message, and no member path is put in
// front. TryFromJson turns it into false plus that message, and out keeps its 5 although x had
// already been read as -1.
TEST(JsonSerializerTest, ExceptionsFromHooksPassThroughFromJsonAndFailTryFromJson) {
    EXPECT_THROW(JsonSerializer::FromJson<ThrowingHook>(R"({"x":-1})"), ArgumentError);
    ThrowingHook out;
    out.x = 5;
    std::string error;
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"x":-1})", out, &error));
    EXPECT_EQ(error, "x must not be negative");
    EXPECT_EQ(out.x, 5);
}

// ---------------------------------------------------------------------------------------------
// Reading rules

struct Defaults {
    // The defaults in this record are neither zero nor empty, so a test can tell a member that was
    // kept from one that was reset or overwritten.
    int32_t a = 11;
    std::string s = "default";
    std::vector<int32_t> list{1, 2, 3};
    std::array<int32_t, 3> arr{7, 8, 9};
    Leaf leaf{42, "nested default"};
    std::optional<int32_t> opt = 3;
    std::shared_ptr<Leaf> ptr = std::make_shared<Leaf>();
    template <class V> void VisitFields(V& v) {
        v.Field("a", a);
        v.Field("s", s);
        v.Field("list", list);
        v.Field("arr", arr);
        v.Field("leaf", leaf);
        v.Field("opt", opt);
        v.Field("ptr", ptr);
    }
};

TEST(JsonSerializerTest, MissingMembersKeepTheirDefaults) {
    const auto d = JsonSerializer::FromJson<Defaults>(R"({"s":"given"})");
    EXPECT_EQ(d.a, 11);
    EXPECT_EQ(d.s, "given");
    EXPECT_EQ(d.list, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(d.leaf, (Leaf{42, "nested default"}));
    EXPECT_EQ(d.opt, 3);
    ASSERT_TRUE(d.ptr);

    // The 42 comes from Defaults, whereas a freshly built Leaf would have 1; that difference shows
    // that the existing nested record was filled and not replaced.
    const auto nested = JsonSerializer::FromJson<Defaults>(R"({"leaf":{"s":"only s"}})");
    EXPECT_EQ(nested.leaf.a, 42) << "nested records are read in place: their missing members are kept";
    EXPECT_EQ(nested.leaf.s, "only s");
}

TEST(JsonSerializerTest, UnknownMembersAreIgnoredAndAnyOrderIsAccepted) {
    // Unknown members are skipped inside nested records as well, such as "extra" in leaf, and
    // whatever their type. An empty list in the text does count and clears the default {1, 2, 3}.
    const auto d = JsonSerializer::FromJson<Defaults>(
        R"({"zzz":[1,{"x":"y"}],"leaf":{"s":"b","a":2,"extra":null},"unknown":"str","a":5,"list":[]})");
    EXPECT_EQ(d.a, 5);
    EXPECT_EQ(d.leaf, (Leaf{2, "b"}));
    EXPECT_TRUE(d.list.empty());
}

// A record read with a non-template field list, to show the exact reading goes through both
// visitor forms.
struct DynamicLeaf {
    int32_t a = 0;
    std::string s;
    void VisitFields(FieldVisitor& v) {
        v.Field("a", a);
        v.Field("s", s);
    }
};

TEST(JsonSerializerTest, ExactReadingRejectsMissingAndUnknownMembersByPath) {
    struct Case {
        const char* text;
        const char* error; // empty: reads
    };
    // Names are compared exactly, so "A" does not stand for "a". That text has both a missing and
    // an unknown member, and the missing one is reported. The root is an array here, so the paths
    // begin with an index.
    const Case cases[] = {
        {R"([{"a":1,"s":"x"},{"s":"y","a":2}])", ""},
        {R"([{"a":1,"s":"x"},{"s":"y"}])", R"(JSON member "[1].a": is missing)"},
        {R"([{"a":1,"s":"x","t":0}])", R"(JSON member "[0].t": is unknown)"},
        {R"([{"A":1,"s":"x"}])", R"(JSON member "[0].a": is missing)"}, // a misspelt name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Leaf> leaves;
        std::vector<DynamicLeaf> dynamic;
        const Json json = ParseJson(c.text);
        if (std::string(c.error).empty()) {
            JsonSerializer::FromJsonValue(json, leaves, {.exactMembers = true});
            JsonSerializer::FromJsonValue(json, dynamic, {.exactMembers = true});
            EXPECT_EQ(leaves.size(), 2u);
            EXPECT_EQ(dynamic[1].s, "y");
            continue;
        }
        // Form 0 reads a record with a template field list and form 1 one that takes a
        // FieldVisitor; both have to fail with the same words.
        for (int form = 0; form < 2; ++form) {
            try {
                if (form == 0)
                    JsonSerializer::FromJsonValue(json, leaves, {.exactMembers = true});
                else
                    JsonSerializer::FromJsonValue(json, dynamic, {.exactMembers = true});
                ADD_FAILURE() << "read without an error, form " << form;
            } catch (const SerializationError& e) {
                EXPECT_EQ(std::string(e.what()), c.error) << "form " << form;
            }
        }
        // The same json that was just refused reads without an error when the option is left out.
        EXPECT_NO_THROW(JsonSerializer::FromJsonValue(json, leaves)) << "the default reading stays tolerant";
    }
}

TEST(JsonSerializerTest, ExactReadingReachesNestedRecords) {
    Defaults d;
    // Exactness concerns which members are present, not their content: an empty array for the
    // three-element arr and a null for opt both count as given.
    const Json complete = ParseJson(
        R"({"a":1,"s":"x","list":[],"arr":[],"leaf":{"a":2,"s":"y"},"opt":null,"ptr":{"a":3,"s":"z"}})");
    EXPECT_NO_THROW(JsonSerializer::FromJsonValue(complete, d, {.exactMembers = true}));
    EXPECT_EQ(d.ptr->s, "z");
    Json partial = complete;
    // Removes a member from the nested record only, so the option must be carried through the
    // pointer, and the path must read "ptr.s".
    partial["ptr"].erase("s");
    try {
        JsonSerializer::FromJsonValue(partial, d, {.exactMembers = true});
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        EXPECT_EQ(std::string(e.what()), R"(JSON member "ptr.s": is missing)");
    }
}

TEST(JsonSerializerTest, ArraysOfAnyLengthAreAccepted) {
    struct Case {
        const char* text;
        std::vector<int32_t> list;
        std::array<int32_t, 3> arr;
    };
    // A vector takes the length of the text. A fixed array fills from the front: [5] onto {7, 8,
    // 9} gives {5, 8, 9}, and of five elements the last two are dropped.
    const Case cases[] = {
        {R"({"list":[],"arr":[]})", {}, {7, 8, 9}},
        {R"({"list":[5],"arr":[5]})", {5}, {5, 8, 9}},
        {R"({"list":[1,2,3,4,5],"arr":[1,2,3,4,5]})", {1, 2, 3, 4, 5}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const auto d = JsonSerializer::FromJson<Defaults>(c.text);
        EXPECT_EQ(d.list, c.list) << c.text;
        EXPECT_EQ(d.arr, c.arr) << c.text;
    }
}

TEST(JsonSerializerTest, NullEmptiesOptionalsAndPointers) {
    const auto d = JsonSerializer::FromJson<Defaults>(R"({"opt":null,"ptr":null})");
    EXPECT_FALSE(d.opt.has_value());
    EXPECT_EQ(d.ptr, nullptr);
    // A value fills the optional, and the pointer gets a Leaf whose absent member s has its
    // constructor value.
    const auto e = JsonSerializer::FromJson<Defaults>(R"({"opt":9,"ptr":{"a":3}})");
    EXPECT_EQ(e.opt, 9);
    ASSERT_TRUE(e.ptr);
    EXPECT_EQ(e.ptr->a, 3);
    EXPECT_EQ(e.ptr->s, "leaf");
}

TEST(JsonSerializerTest, FromJsonOverwriteKeepsMembersAbsentFromTheText) {
    Defaults target;
    target.a = 100;
    target.s = "mine";
    target.leaf = Leaf{5, "mine too"};
    target.list = {9, 9};
    // Members are treated by kind: leaf is filled in place, so a becomes 6 and its string stays,
    // while the vector is replaced as a whole and keeps no old element.
    JsonSerializer::FromJsonOverwrite(R"({"s":"theirs","leaf":{"a":6},"list":[1]})", target);
    EXPECT_EQ(target.a, 100);
    EXPECT_EQ(target.s, "theirs");
    EXPECT_EQ(target.leaf, (Leaf{6, "mine too"}));
    EXPECT_EQ(target.list, std::vector<int32_t>{1}) << "a vector in the text replaces the old one";
}

struct Ints {
    int32_t i = 0;
    uint32_t u = 0;
    int64_t l = 0;
    uint64_t ul = 0;
    Small e = Small::A;
    template <class V> void VisitFields(V& v) {
        v.Field("i", i);
        v.Field("u", u);
        v.Field("l", l);
        v.Field("ul", ul);
        v.Field("e", e);
    }
};

TEST(JsonSerializerTest, IntegersAcceptWholeNumbersInRange) {
    // What counts is the value and not the spelling: 5.0 and 1e3 have no fraction and are
    // accepted. The two 64-bit limits have to arrive without a detour through double, which cannot
    // hold 18446744073709551615.
    const auto a = JsonSerializer::FromJson<Ints>(
        R"({"i":5.0,"u":1e3,"l":-9223372036854775808,"ul":18446744073709551615})");
    EXPECT_EQ(a.i, 5);
    EXPECT_EQ(a.u, 1000u);
    EXPECT_EQ(a.l, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(a.ul, std::numeric_limits<uint64_t>::max());
    const auto b = JsonSerializer::FromJson<Ints>(R"({"i":-2147483648,"u":4294967295,"l":-0,"e":200})");
    EXPECT_EQ(b.i, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(b.u, 4294967295u);
    EXPECT_EQ(b.l, 0);
    EXPECT_EQ(b.e, Small::B);
    // Exponent forms of whole numbers near the ends of the 64-bit ranges. 1.8e19 is above the
    // int64 maximum, so it fits only if the unsigned range is used for it.
    const auto c = JsonSerializer::FromJson<Ints>(R"({"l":-9.2e18,"ul":1.8e19})");
    EXPECT_EQ(c.l, -9200000000000000000LL);
    EXPECT_EQ(c.ul, 18000000000000000000ULL);
}

// Offers one member for each kind of type error in the table below. The short names become the
// paths in the expected messages.
struct Typed {
    int32_t i = 0;
    uint32_t u = 0;
    int64_t l = 0;
    bool b = false;
    std::string s;
    float f = 0;
    double d = 0;
    Colour c = Colour::Red;
    Small e = Small::A;
    std::vector<int32_t> list;
    std::array<int32_t, 2> arr{};
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::optional<int32_t> opt;
    std::shared_ptr<Leaf> ptr;
    template <class V> void VisitFields(V& v) {
        v.Field("i", i);
        v.Field("u", u);
        v.Field("l", l);
        v.Field("b", b);
        v.Field("s", s);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("c", c);
        v.Field("e", e);
        v.Field("list", list);
        v.Field("arr", arr);
        v.Field("leaf", leaf);
        v.Field("leaves", leaves);
        v.Field("opt", opt);
        v.Field("ptr", ptr);
    }
};

// The whole message is compared, so path, expectation and what was found are all fixed. Changing
// the wording in the serializer means changing this table.
TEST(JsonSerializerTest, WrongMemberTypesNameTheMemberPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The range cases sit one step outside the limits, such as 2147483648 for int32. 1e10 is a
    // whole number, so it fails for its range and not for a fraction. Enums follow the limits of
    // their underlying type, hence 300 is too large for uint8. Optionals and pointers add nothing
    // to the path, as "ptr.a" shows.
    const Case cases[] = {
        {R"({"i":"1"})", R"(JSON member "i": expected an integer, found a string)"},
        {R"({"i":1.5})", R"(JSON member "i": expected an integer, found a number with a fraction)"},
        {R"({"i":2147483648})", R"(JSON member "i": integer out of range for int32)"},
        {R"({"i":-2147483649})", R"(JSON member "i": integer out of range for int32)"},
        {R"({"i":1e10})", R"(JSON member "i": integer out of range for int32)"},
        {R"({"i":true})", R"(JSON member "i": expected an integer, found a boolean)"},
        {R"({"i":null})", R"(JSON member "i": expected an integer, found null)"},
        {R"({"u":-1})", R"(JSON member "u": integer out of range for uint32)"},
        {R"({"u":4294967296})", R"(JSON member "u": integer out of range for uint32)"},
        {R"({"l":9223372036854775808})", R"(JSON member "l": integer out of range for int64)"},
        {R"({"l":1e19})", R"(JSON member "l": integer out of range for int64)"},
        {R"({"b":1})", R"(JSON member "b": expected a boolean, found an integer)"},
        {R"({"b":"true"})", R"(JSON member "b": expected a boolean, found a string)"},
        {R"({"s":5})", R"(JSON member "s": expected a string, found an integer)"},
        {R"({"s":null})", R"(JSON member "s": expected a string, found null)"},
        {R"({"f":"abc"})", R"(JSON member "f": expected a number, found a string)"},
        {R"({"f":[]})", R"(JSON member "f": expected a number, found an array)"},
        {R"({"f":1e39})", R"(JSON member "f": number out of range for float)"},
        {R"({"d":{}})", R"(JSON member "d": expected a number, found an object)"},
        {R"({"c":"Red"})", R"(JSON member "c": expected an integer, found a string)"},
        {R"({"e":300})", R"(JSON member "e": integer out of range for uint8)"},
        {R"({"e":0.5})", R"(JSON member "e": expected an integer, found a number with a fraction)"},
        {R"({"list":{}})", R"(JSON member "list": expected an array, found an object)"},
        {R"({"list":[1,"x"]})", R"(JSON member "list[1]": expected an integer, found a string)"},
        {R"({"arr":[1,2.5]})",
         R"(JSON member "arr[1]": expected an integer, found a number with a fraction)"},
        {R"({"leaf":5})", R"(JSON member "leaf": expected an object, found an integer)"},
        {R"({"leaf":null})", R"(JSON member "leaf": expected an object, found null)"},
        {R"({"leaf":{"a":"x"}})", R"(JSON member "leaf.a": expected an integer, found a string)"},
        {R"({"leaves":[{"a":1},{"s":7}]})",
         R"(JSON member "leaves[1].s": expected a string, found an integer)"},
        {R"({"opt":[]})", R"(JSON member "opt": expected an integer, found an array)"},
        {R"({"ptr":{"a":[]}})", R"(JSON member "ptr.a": expected an integer, found an array)"},
        {R"({"ptr":true})", R"(JSON member "ptr": expected an object, found a boolean)"},
    };
    for (const auto& c : cases) {
        try {
            (void)JsonSerializer::FromJson<Typed>(c.text);
            // Reached only if the read did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const SerializationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

TEST(JsonSerializerTest, MalformedTextIsASerializationError) {
    // Includes texts that are less plainly broken: a bare NaN, which is accepted only as a string;
    // a byte that is not UTF-8; 1e999, beyond the range of double; and 100000 open brackets, where
    // deep nesting has to end in the same error instead of exhausting the stack.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"i\":}",
        "{\"i\":1,}",
        "{'i':1}",
        "{\"i\":1} trailing",
        "{\"s\":\"\xFF\"}",
        "{\"i\":NaN}",
        "{\"i\":tru}",
        std::string(100000, '['),
        "{\"i\":1e999}",
    };
    for (const auto& text : cases) {
        // Prints only the first 30 characters, because one of the texts is 100000 long.
        EXPECT_THROW((void)JsonSerializer::FromJson<Typed>(text), SerializationError) << text.substr(0, 30);
    }
}

TEST(JsonSerializerTest, TheRootMustBeAnObject) {
    // Each of these is valid JSON, so the failure comes from the root check and not from the
    // parser.
    const char* cases[] = {"[1,2]", "null", "5", "\"text\"", "true"};
    for (const char* text : cases) {
        try {
            (void)JsonSerializer::FromJson<Typed>(text);
            ADD_FAILURE() << text;
        } catch (const SerializationError& e) {
            // rfind with position 0 tests whether the message starts with this prefix; the rest,
            // which depends on what was found, is left open.
            EXPECT_EQ(std::string(e.what()).rfind("JSON root: expected an object", 0), 0u) << e.what();
        }
    }
}

TEST(JsonSerializerTest, TryFromJsonReportsAndLeavesTheTargetUnchanged) {
    Defaults out;
    out.a = 77;
    std::string error;
    // "a" comes before "s" and is read successfully, yet out.a stays 77: values must not reach out
    // until the whole read has succeeded.
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"a":1,"s":5})", out, &error));
    EXPECT_EQ(error, R"(JSON member "s": expected a string, found an integer)");
    EXPECT_EQ(out.a, 77) << "the members read before the failure are not applied";
    // The error pointer may be omitted when the caller needs only the result.
    EXPECT_FALSE(JsonSerializer::TryFromJson("{oops", out));
    EXPECT_FALSE(JsonSerializer::TryFromJson("{oops", out, &error));
    EXPECT_EQ(error.rfind("JSON parse error", 0), 0u) << error;

    EXPECT_TRUE(JsonSerializer::TryFromJson(R"({"a":1})", out, &error));
    EXPECT_EQ(out.a, 1);
    EXPECT_EQ(out.s, "default") << "a success starts from a fresh object";
}

TEST(JsonSerializerTest, DuplicateKeysInTheTextTakeTheLastValue) {
    EXPECT_EQ(JsonSerializer::FromJson<Leaf>(R"({"a":1,"a":2})").a, 2);
}

TEST(JsonSerializerTest, InvalidUtf8InStringsNeverCrashes) {
    // 0xFF never occurs in UTF-8, and 0xC3 starts a two-byte character that the following space
    // does not finish. Each is replaced on writing by U+FFFD, the bytes EF BF BD, so the original
    // bytes are lost but the text can be read again. Invalid bytes in text being read are an error
    // instead.
    Leaf leaf{1, "bad \xFF\xC3 end"};
    const std::string text = JsonSerializer::ToJson(leaf);
    EXPECT_EQ(text, "{\"a\":1,\"s\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD end\"}");
    EXPECT_EQ(JsonSerializer::FromJson<Leaf>(text).s, "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
}

struct Big {
    std::vector<Leaf> leaves;
    std::vector<float> values;
    template <class V> void VisitFields(V& v) {
        v.Field("leaves", leaves);
        v.Field("values", values);
    }
};

TEST(JsonSerializerTest, LargeVectorsRoundTrip) {
    Big big;
    for (int i = 0; i < 20000; ++i) {
        big.leaves.push_back(Leaf{i, std::to_string(i)});
        // Dividing by 7 yields many floats with long decimals, so the exact comparison below tests
        // shortest-form writing over 20000 values as well as the size.
        big.values.push_back(static_cast<float>(i) / 7.0f);
    }
    const Big back = JsonSerializer::FromJson<Big>(JsonSerializer::ToJson(big));
    EXPECT_EQ(back.leaves, big.leaves);
    EXPECT_EQ(back.values, big.values);
}

// ---------------------------------------------------------------------------------------------
// The FieldVisitor form and adapters

struct ErasedRecord {
    int32_t a = 1;
    std::vector<Leaf> leaves;
    bool sawReading = false;
    void VisitFields(FieldVisitor& v); // may live in a .cpp file
};

void ErasedRecord::VisitFields(FieldVisitor& v) {
    v.Field("a", a);
    v.Field("leaves", leaves);
    // IsReading lets a field list act on the direction. It stands after the Field calls, so when
    // reading, both members are already filled at this point.
    if (v.IsReading()) sawReading = true;
}

TEST(JsonSerializerTest, ANonTemplateFieldListWorksBothWays) {
    static_assert(Serializable<ErasedRecord>);
    ErasedRecord r;
    r.a = 3;
    r.leaves = {Leaf{4, "z"}};
    const std::string text = JsonSerializer::ToJson(r);
    EXPECT_EQ(text, R"({"a":3,"leaves":[{"a":4,"s":"z"}]})");
    EXPECT_FALSE(r.sawReading);
    const auto back = JsonSerializer::FromJson<ErasedRecord>(text);
    EXPECT_EQ(back.a, 3);
    EXPECT_EQ(back.leaves, r.leaves);
    EXPECT_TRUE(back.sawReading);
    // The failure arises in a Leaf, which has a template field list, inside a record that uses the
    // FieldVisitor form; the error has to pass through both.
    EXPECT_THROW(JsonSerializer::FromJson<ErasedRecord>(R"({"leaves":[{"a":"x"}]})"), SerializationError);
}

struct Rgb {
    // Neither this type nor Version has a field list, so they can be members only through the
    // adapters below.
    float r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
struct Version {
    int32_t major = 0, minor = 0;
    bool operator==(const Version&) const = default;
};

} // namespace

// An adapter with the path-keeping 3-argument Read: written as [r,g,b].
template <> struct JsonAdapter<Rgb> {
    // The unnamed namespace is closed above because a specialisation belongs in the namespace of
    // its primary template, engine. ToJsonValue gives each channel the float form, so 0.1f is
    // written as 0.1 and not with the digits of a double.
    static void Write(Json& out, const Rgb& c) {
        out = Json::array({JsonSerializer::ToJsonValue(c.r), JsonSerializer::ToJsonValue(c.g),
                           JsonSerializer::ToJsonValue(c.b)});
    }
    static void Read(const Json& in, Rgb& c, JsonReadContext& ctx) {
        // The indexing below relies on Fail not returning: it is valid only for an array of
        // exactly three elements.
        if (!in.is_array() || in.size() != 3) ctx.Fail("expected [r,g,b]");
        // The index is passed along with the element so that a failure inside can name it, as in
        // "palette[1][1]".
        ctx.ReadElement(in[0], 0, c.r);
        ctx.ReadElement(in[1], 1, c.g);
        ctx.ReadElement(in[2], 2, c.b);
    }
};

// A simple 2-argument adapter: written as "major.minor".
template <> struct JsonAdapter<Version> {
    static void Write(Json& out, const Version& v) {
        out = std::to_string(v.major) + "." + std::to_string(v.minor);
    }
    static void Read(const Json& in, Version& v) {
        // get_ptr gives null when the value is not a string, so the one test on dot below covers
        // both a wrong type and a string without a dot. The exception names no path; the
        // serializer adds it, as the adapter failure test shows.
        const auto* s = in.get_ptr<const Json::string_t*>();
        const auto dot = s != nullptr ? s->find('.') : std::string::npos;
        if (dot == std::string::npos) throw SerializationError("expected \"major.minor\"");
        // For "1.2" the dot is at index 1: the part before it gives major 1 and the part after it
        // minor 2.
        v.major = std::stoi(s->substr(0, dot));
        v.minor = std::stoi(s->substr(dot + 1));
    }
};

namespace {

struct Styled {
    Rgb tint{0.1f, 0.5f, 1.0f};
    // Together with the optional below this shows that an adapter for one type also serves
    // containers of it, with no further code.
    std::vector<Rgb> palette;
    Version version{1, 2};
    std::optional<Version> minimum;
    template <class V> void VisitFields(V& v) {
        v.Field("tint", tint);
        v.Field("palette", palette);
        v.Field("version", version);
        v.Field("minimum", minimum);
    }
};

TEST(JsonSerializerTest, AdaptersPlugInNewValueTypes) {
    Styled s;
    s.palette = {Rgb{1, 0, 0}};
    const std::string text = JsonSerializer::ToJson(s);
    EXPECT_EQ(text, R"({"tint":[0.1,0.5,1],"palette":[[1,0,0]],"version":"1.2","minimum":null})");
    const auto back = JsonSerializer::FromJson<Styled>(text);
    EXPECT_EQ(back.tint, s.tint);
    EXPECT_EQ(back.palette, s.palette);
    EXPECT_EQ(back.version, s.version);
    EXPECT_FALSE(back.minimum.has_value());
}

TEST(JsonSerializerTest, AdapterFailuresCarryTheMemberPath) {
    // In the palette case the first index is the vector's and the second comes from the adapter's
    // ReadElement. "3" is a string but has no dot, and the optional around it leaves no trace in
    // the path.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tint":[1,2]})", R"(JSON member "tint": expected [r,g,b])"},
        {R"({"palette":[[1,2,3],[1,"x",3]]})",
         R"(JSON member "palette[1][1]": expected a number, found a string)"},
        {R"({"version":5})", R"(JSON member "version": expected "major.minor")"},
        {R"({"minimum":"3"})", R"(JSON member "minimum": expected "major.minor")"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        Styled out;
        EXPECT_FALSE(JsonSerializer::TryFromJson(text, out, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

TEST(JsonSerializerTest, ValueLevelHelpers) {
    // ToJsonValue and FromJsonValue work on single values, so the root may be an array here, which
    // FromJson does not accept.
    EXPECT_EQ(DumpJson(JsonSerializer::ToJsonValue(std::vector<float>{0.1f, 2.0f})), "[0.1,2]");
    std::vector<int32_t> ints;
    JsonSerializer::FromJsonValue(ParseJson("[1,2,3]"), ints);
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2, 3}));
    try {
        JsonSerializer::FromJsonValue(ParseJson("[1,true]"), ints);
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        // With no record around the array, the path consists of the element's index alone.
        EXPECT_EQ(std::string(e.what()), R"(JSON member "[1]": expected an integer, found a boolean)");
    }
}

} // namespace
} // namespace engine
