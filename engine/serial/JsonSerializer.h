#pragma once
// The JSON serialiser: records declare ONE field list that both
// directions use.
//
//   struct StageRecord {
//       int32_t _stageId = 1;
//       std::vector<float> _times;
//       Nested _nested;
//       template <class V> void VisitFields(V& v) {     // the fast form: one instantiation per
//           v.Field("_stageId", _stageId);              // direction, no run-time dispatch
//           v.Field("_times", _times);
//           v.Field("_nested", _nested);
//       }
//       void BeforeSerialize();   // optional: right before the record is written
//       void AfterDeserialize();  // optional: right after the record is read
//   };
//
// A record may instead declare `void VisitFields(engine::FieldVisitor& v)` (e.g. to define it in
// a .cpp file); FieldVisitor::Field dispatches to the reader or the writer at run time. Either
// form: the JSON names are the explicit strings (the game's member names), members are written
// in the order of the Field calls, and a name given twice is a SerializationError.
// v.IsReading() / v.IsWriting() tell the direction.
//
// Value kinds: bool; every integer type (int32, uint32 written unsigned, int64, uint64, ...);
// float and double (shortest round-trip text, see Json.h; 0.1f is written 0.1); std::string;
// enumerations (their integer value); std::vector<T>; std::array<T, N>; std::optional<T> (null
// when empty); std::shared_ptr<T> and std::unique_ptr<T> (null when empty); nested records;
// engine::Json (copied as it is); and any T with a JsonAdapter<T> specialisation:
//
//   template <> struct engine::JsonAdapter<Color> {
//       static void Write(Json& out, const Color& c);
//       static void Read(const Json& in, Color& c);                          // either this, or
//       static void Read(const Json& in, Color& c, JsonReadContext& ctx);    // this (nested values
//   };                                                                       // with error paths)
//   An adapter wins over every built-in rule. A 2-argument Read reports a failure by throwing
//   SerializationError; the serialiser adds the member path.
//
// Writing (ToJson): compact text, members in declaration order. BeforeSerialize() runs on every
// record right before its fields are written, so a parent's hook runs before its children's
// (top-down) and may fill them. ToJson takes the record as const, but the hooks may
// update it (mirror fields): if a hook writes, pass a non-const lvalue (not an object defined
// const, nor a temporary, which binds as const).
// Shared pointers are written by value: two pointers to one object are written (and read back) as
// two objects.
//
// Reading (FromJson, TryFromJson, FromJsonOverwrite):
//   - the text must be one JSON object; malformed text is a SerializationError;
//   - a member missing from the text keeps the value it has (the constructor's value for FromJson
//     and TryFromJson, the target's current value for FromJsonOverwrite); unknown members are
//     ignored; any member order is accepted;
//   - records and std::array elements are read in place (so their missing members are kept too);
//     a std::vector is rebuilt from value-initialised elements; a std::array of N reads the first
//     min(length, N) elements and keeps the rest; std::optional reads into its value (made if
//     empty); a smart pointer always gets a new object (never writes through a shared pointer);
//     null empties an optional or a pointer;
//   - AfterDeserialize() runs on every record right after its fields were read: children first
//     (bottom-up), also records inside vectors, arrays, optionals and pointers;
//   - a member of the wrong JSON type is a SerializationError naming the member path, e.g.
//     `JSON member "stages[2]._score": expected an integer, found a string`. Integers accept JSON
//     integers in range and numbers without a fraction (5.0, 1e3); floats and doubles accept any
//     number and the strings "NaN", "Infinity", "-Infinity"; a float out of float range fails;
//     bool needs true/false; std::string needs a string; a record needs an object;
//   - FromJson / FromJsonOverwrite throw SerializationError (exceptions from the records' own hooks
//     pass through unchanged). FromJsonOverwrite gives the basic guarantee: after a failure the
//     target holds a mix of old and new values. TryFromJson catches every std::exception, fills
//     *error and leaves `out` unchanged (it reads into a fresh T and moves it in on success).
//   - no nlohmann exception ever escapes; invalid UTF-8 in the text is malformed text.
//
// Exact reading (FromJsonValue with JsonReadOptions::exactMembers, for authored data that must be
// complete): every member of a record's field list must be in its object and the object may hold
// no other member; a missing or unknown member is a SerializationError naming it, e.g.
// `JSON member "[2].IntervalTime": is missing`. It applies to nested records too. Everything else
// reads as above.

#include "engine/core/Errors.h"
#include "engine/serial/Json.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JsonReadContext;

// How strictly records are read; the default is the tolerant reading of the file comment.
struct JsonReadOptions {
    bool exactMembers = false; // a missing or unknown member of a record is an error
};

// The field list's visitor. Concrete visitors (JsonWriteVisitor, JsonReadVisitor) derive from it,
// so a record's VisitFields may take either the concrete type (template) or FieldVisitor&.
class FieldVisitor {
public:
    FieldVisitor(const FieldVisitor&) = delete;
    FieldVisitor& operator=(const FieldVisitor&) = delete;

    template <class F> void Field(std::string_view jsonName, F& member);

    bool IsReading() const { return _reading; }
    bool IsWriting() const { return !_reading; }

protected:
    explicit FieldVisitor(bool reading) : _reading(reading) {}
    ~FieldVisitor() = default;

private:
    bool _reading;
};

template <class T>
concept Serializable = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
}; // one field list per record
template <class T>
concept HasBeforeSerialize = requires(T& t) {
    t.BeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& t) {
    t.AfterDeserialize();
};
// Both hooks; a record may also have just one of them.
template <class T>
concept HasSerializationCallbacks = HasBeforeSerialize<T> && HasAfterDeserialize<T>;

// Specialisation point for value types with their own JSON form (see the file comment).
template <class T> struct JsonAdapter {};

template <class T>
concept HasJsonAdapterWrite = requires(Json& out, const T& v) {
    JsonAdapter<T>::Write(out, v);
};
template <class T>
concept HasJsonAdapterRead = requires(const Json& in, T& v) {
    JsonAdapter<T>::Read(in, v);
};
template <class T>
concept HasJsonAdapterReadWithContext = requires(const Json& in, T& v, JsonReadContext& ctx) {
    JsonAdapter<T>::Read(in, v, ctx);
};

namespace detail {
template <class T> void WriteJsonValue(Json& out, const T& value);
template <class T> void ReadJsonValue(const Json& in, T& out, JsonReadContext& ctx);
template <class T> void WriteJsonRecord(Json& out, const T& record);
template <class T> void ReadJsonRecord(const Json& in, T& record, JsonReadContext& ctx);

void WriteJsonFloat(Json& out, float v);
void WriteJsonDouble(Json& out, double v);
void ReadJsonFloat(const Json& in, float& out, JsonReadContext& ctx);
void ReadJsonDouble(const Json& in, double& out, JsonReadContext& ctx);
enum class IntegralFromDouble { Signed, Unsigned, Fraction, OutOfRange };
IntegralFromDouble SplitIntegralDouble(double d, int64_t& s, uint64_t& u);
std::string_view JsonTypeWithArticle(const Json& j);

template <class> inline constexpr bool kAlwaysFalse = false;
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class I> constexpr std::string_view IntegralName() {
    if constexpr (std::is_signed_v<I>) {
        if constexpr (sizeof(I) == 1)
            return "int8";
        else if constexpr (sizeof(I) == 2)
            return "int16";
        else if constexpr (sizeof(I) == 4)
            return "int32";
        else
            return "int64";
    } else {
        if constexpr (sizeof(I) == 1)
            return "uint8";
        else if constexpr (sizeof(I) == 2)
            return "uint16";
        else if constexpr (sizeof(I) == 4)
            return "uint32";
        else
            return "uint64";
    }
}
} // namespace detail

// The reader's state: the path of the member being read, for error messages. Adapters with a
// 3-argument Read use it to read nested values with the path kept.
class JsonReadContext {
public:
    JsonReadContext() = default;
    explicit JsonReadContext(JsonReadOptions options) : _options(options) {}
    JsonReadContext(const JsonReadContext&) = delete;
    JsonReadContext& operator=(const JsonReadContext&) = delete;

    // Reads `in` into `out` at the current path.
    template <class T> void Read(const Json& in, T& out) { detail::ReadJsonValue(in, out, *this); }
    // Reads object[name] into out when present (true); keeps out when absent (false). `object` must
    // be a JSON object.
    template <class T> bool ReadMember(const Json& object, std::string_view name, T& out);
    // Reads `element` as element `index` of the value at the current path.
    template <class T> void ReadElement(const Json& element, std::size_t index, T& out) {
        Scope scope(*this, std::string_view(), index, true);
        detail::ReadJsonValue(element, out, *this);
    }

    // Throw SerializationError(`JSON member "<path>": <message>`).
    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void FailType(std::string_view expected,
                               const Json& found) const; // "expected <expected>, found <kind>"
    std::string Path() const;                            // "a.b[2].c"; empty at the root
    const JsonReadOptions& Options() const { return _options; }
    // Fail(message) with `name` added to the path.
    [[noreturn]] void FailMember(std::string_view name, std::string_view message);

private:
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    class Scope {
    public:
        Scope(JsonReadContext& c, std::string_view name, std::size_t index, bool isIndex) : _c(c) {
            _c._path.push_back(Segment{name, index, isIndex});
        }
        ~Scope() { _c._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReadContext& _c;
    };
    std::vector<Segment> _path;
    JsonReadOptions _options;
};

class JsonWriteVisitor final : public FieldVisitor {
public:
    JsonWriteVisitor() : FieldVisitor(false) {}
    static constexpr bool kReading = false;

    template <class F> void Field(std::string_view jsonName, const F& member) {
        for (const auto& m : _members) {
            if (m.first == jsonName) {
                throw SerializationError("JSON: member \"" + std::string(jsonName) + "\" is declared twice");
            }
        }
        _members.emplace_back(std::string(jsonName), Json());
        detail::WriteJsonValue(_members.back().second, member);
    }

    // Moves the members into `out` as an object, in order.
    void Finish(Json& out) {
        out = Json::object();
        auto& object = *out.get_ptr<Json::object_t*>();
        object.reserve(_members.size());
        for (auto& m : _members)
            object.emplace_back(std::move(m.first), std::move(m.second));
        _members.clear();
    }

private:
    std::vector<std::pair<std::string, Json>> _members; // movable keys: no deep copies on growth
};

class JsonReadVisitor final : public FieldVisitor {
public:
    JsonReadVisitor(const Json& object, JsonReadContext& ctx)
        : FieldVisitor(true), _object(&object), _ctx(&ctx), _exact(ctx.Options().exactMembers) {}
    static constexpr bool kReading = true;

    template <class F> void Field(std::string_view jsonName, F& member) {
        static_assert(!std::is_const_v<F>, "JsonSerializer: a serialised member cannot be const");
        const bool found = _ctx->ReadMember(*_object, jsonName, member);
        if (_exact) {
            if (!found) _ctx->FailMember(jsonName, "is missing");
            _visited.emplace_back(jsonName);
        }
    }
    JsonReadContext& Context() { return *_ctx; }
    // Exact reading: fails on the first member of the object that no Field call named.
    void RejectUnvisitedMembers();

private:
    const Json* _object;
    JsonReadContext* _ctx;
    bool _exact;
    std::vector<std::string> _visited; // exact reading only
};

template <class F> void FieldVisitor::Field(std::string_view jsonName, F& member) {
    if (_reading) {
        if constexpr (std::is_const_v<F>) {
            throw SerializationError("JsonSerializer: member \"" + std::string(jsonName) +
                                     "\" is const and cannot be read");
        } else {
            static_cast<JsonReadVisitor*>(this)->Field(jsonName, member);
        }
    } else {
        static_cast<JsonWriteVisitor*>(this)->Field(jsonName, member);
    }
}

template <class T> bool JsonReadContext::ReadMember(const Json& object, std::string_view name, T& out) {
    const auto* members = object.get_ptr<const Json::object_t*>();
    if (members == nullptr) FailType("an object", object);
    for (const auto& kv : *members) {
        if (kv.first == name) {
            Scope scope(*this, name, 0, false);
            detail::ReadJsonValue(kv.second, out, *this);
            return true;
        }
    }
    return false;
}

namespace detail {

template <class T> void WriteJsonRecord(Json& out, const T& record) {
    // ToJson takes const; the hooks may update mirror fields (see the file comment).
    T& self = const_cast<T&>(record);
    if constexpr (HasBeforeSerialize<T>) self.BeforeSerialize();
    JsonWriteVisitor visitor;
    self.VisitFields(visitor);
    visitor.Finish(out);
}

template <class T> void ReadJsonRecord(const Json& in, T& record, JsonReadContext& ctx) {
    if (!in.is_object()) ctx.FailType("an object", in);
    JsonReadVisitor visitor(in, ctx);
    record.VisitFields(visitor);
    visitor.RejectUnvisitedMembers();
    if constexpr (HasAfterDeserialize<T>) record.AfterDeserialize();
}

template <class T> void WriteJsonValue(Json& out, const T& value) {
    if constexpr (HasJsonAdapterWrite<T>) {
        JsonAdapter<T>::Write(out, value);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<Json::number_integer_t>(value);
        } else {
            out = static_cast<Json::number_unsigned_t>(value);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        WriteJsonFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteJsonDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        WriteJsonValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        using E = typename T::value_type;
        out = Json::array();
        auto& array = *out.get_ptr<Json::array_t*>();
        array.reserve(value.size());
        for (const auto& e : value) {
            array.emplace_back();
            WriteJsonValue<E>(array.back(), e);
        }
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        if (value) {
            WriteJsonValue(out, *value);
        } else {
            out = nullptr;
        }
    } else if constexpr (Serializable<T>) {
        WriteJsonRecord(out, value);
    } else {
        static_assert(kAlwaysFalse<T>, "JsonSerializer: unsupported member type; give it a VisitFields "
                                       "field list or specialise engine::JsonAdapter<T>");
    }
}

template <class T> void ReadJsonIntegral(const Json& in, T& out, JsonReadContext& ctx) {
    auto outOfRange = [&]() { ctx.Fail("integer out of range for " + std::string(IntegralName<T>())); };
    // (nlohmann's get_ptr<number_integer_t> also answers for unsigned values: test the type.)
    if (in.is_number_unsigned()) {
        const auto u = *in.get_ptr<const Json::number_unsigned_t*>();
        if (!std::in_range<T>(u)) outOfRange();
        out = static_cast<T>(u);
    } else if (in.is_number_integer()) {
        const auto i = *in.get_ptr<const Json::number_integer_t*>();
        if (!std::in_range<T>(i)) outOfRange();
        out = static_cast<T>(i);
    } else if (const auto* d = in.get_ptr<const Json::number_float_t*>()) {
        int64_t si = 0;
        uint64_t ui = 0;
        switch (SplitIntegralDouble(*d, si, ui)) {
        case IntegralFromDouble::Signed:
            if (!std::in_range<T>(si)) outOfRange();
            out = static_cast<T>(si);
            return;
        case IntegralFromDouble::Unsigned:
            if (!std::in_range<T>(ui)) outOfRange();
            out = static_cast<T>(ui);
            return;
        case IntegralFromDouble::Fraction:
            ctx.Fail("expected an integer, found a number with a fraction");
        case IntegralFromDouble::OutOfRange:
            outOfRange();
        }
    } else {
        ctx.FailType("an integer", in);
    }
}

template <class T> void ReadJsonValue(const Json& in, T& out, JsonReadContext& ctx) {
    if constexpr (HasJsonAdapterReadWithContext<T>) {
        JsonAdapter<T>::Read(in, out, ctx);
    } else if constexpr (HasJsonAdapterRead<T>) {
        try {
            JsonAdapter<T>::Read(in, out);
        } catch (const SerializationError& e) {
            ctx.Fail(e.what());
        }
    } else if constexpr (std::is_same_v<T, Json>) {
        out = in;
    } else if constexpr (std::is_same_v<T, bool>) {
        const auto* b = in.get_ptr<const Json::boolean_t*>();
        if (b == nullptr) ctx.FailType("a boolean", in);
        out = *b;
    } else if constexpr (std::is_integral_v<T>) {
        ReadJsonIntegral(in, out, ctx);
    } else if constexpr (std::is_same_v<T, float>) {
        ReadJsonFloat(in, out, ctx);
    } else if constexpr (std::is_same_v<T, double>) {
        ReadJsonDouble(in, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        const auto* s = in.get_ptr<const Json::string_t*>();
        if (s == nullptr) ctx.FailType("a string", in);
        out = *s;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadJsonIntegral(in, raw, ctx);
        out = static_cast<T>(raw);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        const auto* array = in.get_ptr<const Json::array_t*>();
        if (array == nullptr) ctx.FailType("an array", in);
        T items;
        items.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ctx.ReadElement((*array)[i], i, b);
                items.push_back(b);
            } else {
                items.emplace_back();
                ctx.ReadElement((*array)[i], i, items.back());
            }
        }
        out = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        const auto* array = in.get_ptr<const Json::array_t*>();
        if (array == nullptr) ctx.FailType("an array", in);
        const std::size_t n = array->size() < out.size() ? array->size() : out.size();
        for (std::size_t i = 0; i < n; ++i)
            ctx.ReadElement((*array)[i], i, out[i]);
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
        } else {
            if (!out) out.emplace();
            ReadJsonValue(in, *out, ctx);
        }
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using E = typename T::element_type;
        static_assert(!std::is_const_v<E>, "JsonSerializer: cannot read into a pointer to const");
        if (in.is_null()) {
            out.reset();
        } else {
            T fresh;
            if constexpr (IsSharedPtr<T>::value) {
                fresh = std::make_shared<E>();
            } else {
                fresh = std::make_unique<E>();
            }
            ReadJsonValue(in, *fresh, ctx);
            out = std::move(fresh);
        }
    } else if constexpr (Serializable<T>) {
        ReadJsonRecord(in, out, ctx);
    } else {
        static_assert(kAlwaysFalse<T>, "JsonSerializer: unsupported member type; give it a VisitFields "
                                       "field list or specialise engine::JsonAdapter<T>");
    }
}

} // namespace detail

class JsonSerializer {
public:
    // Compact text, members in declaration order.
    template <Serializable T> static std::string ToJson(const T& value) {
        Json root;
        detail::WriteJsonRecord(root, value);
        return DumpJson(root);
    }
    // A value-initialised T filled from the text. Throws SerializationError.
    template <Serializable T> static T FromJson(std::string_view text) {
        T out{};
        FromJsonOverwrite(text, out);
        return out;
    }
    // As FromJson; false and *error on any failure, `out` unchanged.
    template <Serializable T>
    static bool TryFromJson(std::string_view text, T& out, std::string* error = nullptr) {
        try {
            T fresh{};
            FromJsonOverwrite(text, fresh);
            out = std::move(fresh);
            return true;
        } catch (const std::exception& e) {
            if (error != nullptr) *error = e.what();
            return false;
        }
    }
    // Reads into an existing object: members absent from the text keep their values.
    template <Serializable T> static void FromJsonOverwrite(std::string_view text, T& target) {
        const Json root = ParseJson(text);
        JsonReadContext ctx;
        detail::ReadJsonRecord(root, target, ctx);
    }

    // Value-level access (adapters, storage): any supported type, not only records.
    template <class T> static Json ToJsonValue(const T& value) {
        Json out;
        detail::WriteJsonValue(out, value);
        return out;
    }
    template <class T> static void FromJsonValue(const Json& in, T& out, JsonReadOptions options = {}) {
        JsonReadContext ctx(options);
        detail::ReadJsonValue(in, out, ctx);
    }
};

} // namespace engine
