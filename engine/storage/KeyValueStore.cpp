#include "engine/storage/KeyValueStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"
#include "engine/serial/Json.h"
#include "engine/storage/Crc32.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

// Save, and why a kill at any instant leaves a loadable old or new state
// -----------------------------------------------------------------------
// Save runs these steps ("F" is the file, e.g. savedata.dat):
//   1. read F; if it verifies (exactly what Load accepts), keep it as F.bak, the last good file:
//      remove a stale F.bak.tmp, hard-link F to F.bak.tmp, rename F.bak.tmp over F.bak, remove
//      F.bak.tmp (FileSystem::LinkAtomically; no bytes are copied). Where hard links are not
//      supported, F's bytes are copied to F.bak with the sequence of step 2 instead.
//      If F exists but cannot be read or does not verify, or the last Load could not load it,
//      it is renamed to F.unreadable instead (the backup stays as it is); likewise F.bak, when
//      it cannot be read or does not verify, is renamed to F.bak.unreadable before it is
//      replaced (checked once a run: afterwards F.bak is what this store verified and linked).
//      What the store could not read is thereby never overwritten, only moved to a name that
//      says so; a newer kept file replaces an older one of the same name.
//   2. FileSystem::WriteAtomically(F, bytes): remove a stale F.tmp, create F.tmp, write it whole
//      (write(2) on the descriptor: no user-space buffer to flush), fsync, close, rename F.tmp
//      over F, fsync the folder.
// The name F is only ever changed by rename(2), which atomically makes it name the complete old
// file or the complete new one; nothing is ever written into a file that F (or F.bak) names.
// So at any instant F is either absent (before the first save completes) or a complete file
// that was fsynced before it got the name: a SIGKILL anywhere leaves F old or new, never a mix,
// and the next Load reads it without falling back. A kill can leave F.tmp or F.bak.tmp behind:
// Load never reads them and removes them, and so does the next save. F.bak, refreshed by a rename as
// well, always names a complete file that verified; it serves when F itself is damaged
// (storage corruption, a power loss on a file system that reorders the rename before the data,
// or a tool that truncated it).
//
// The rejected alternative, rename(F -> F.bak) then rename(F.tmp -> F), has a window between the
// two renames in which F does not exist: a kill there would make the next Load report an error
// and restore from F.bak, and the window repeats on every save.
//
// Why step 1 reads F: the store cannot know otherwise whether F still verifies (a Load that fell
// back to the backup, a failed save, or another program may have left a bad F), and a bad F must
// never replace a good F.bak. The read is of a file just written, from the page cache; when its
// bytes equal those this store last wrote or loaded, it is not decoded again.

namespace engine {
namespace {

constexpr std::array<char, 4> Magic = {'S', 'L', 'K', 'V'};
constexpr std::uint32_t FormatVersion = 1;
constexpr std::size_t HeaderSize = 16;
constexpr std::string_view LogPrefix = "KeyValueStore: ";

// The log is the main thread's: on the writer thread a write's lines are kept here and logged
// by the caller later, in order.
struct DeferredLine {
    bool Error = false;
    std::string Text;
};
thread_local std::vector<DeferredLine>* tDeferredLog = nullptr;

void SaveLogWarning(std::string text) {
    if (tDeferredLog != nullptr) {
        tDeferredLog->push_back({false, std::move(text)});
        return;
    }
    Debug::LogWarning(text);
}

void LogDeferred(const std::vector<DeferredLine>& lines) {
    for (const DeferredLine& line : lines) {
        if (line.Error)
            Debug::LogError(line.Text);
        else
            Debug::LogWarning(line.Text);
    }
}

void SaveLogError(std::string text) {
    if (tDeferredLog != nullptr) {
        tDeferredLog->push_back({true, std::move(text)});
        return;
    }
    Debug::LogError(text);
}

// ---- hex ---------------------------------------------------------------------------------

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char HexDigits[] = "0123456789abcdef";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        out += HexDigits[c >> 4];
        out += HexDigits[c & 0xF];
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> DecodeHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = HexValue(hex[2 * i]);
        const int lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// ---- numbers -----------------------------------------------------------------------------

template <class T> void AppendNumber(std::string& out, T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else if (value == 0 && std::signbit(value)) {
        out += "-0.0"; // "-0" would read back as the integer 0
    } else {
        AppendNumber(out, value); // shortest text that reads back as this float
    }
}

// ---- header ------------------------------------------------------------------------------

void PutUint32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((v >> (8 * i)) & 0xFFU);
}

std::uint32_t GetUint32(const std::byte* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::to_integer<std::uint32_t>(at[i]) << (8 * i);
    return v;
}

std::string_view TypeName(std::size_t index) {
    static constexpr std::string_view Names[] = {"int", "int64", "float", "bool", "string"};
    return Names[index];
}

std::string Quote(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace

// Reads the payload into entries through nlohmann's SAX interface (no document is built, and
// no exception is thrown: a syntax error arrives as parse_error). SAX hands over each number's
// own text, and a float is read from it with std::from_chars(float): parsing to the nearest
// double and rounding that to float gives the wrong float for a few texts written by
// std::to_chars(float) ("7.038531e-26" is one).
class KeyValueStore::PayloadReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit PayloadReader(std::vector<Entry>& entries) : _entries(entries) {}
    // Empty while everything read so far is well-formed.
    const std::string& Problem() const { return _problem; }

    bool null() override { return Put({}); }
    bool boolean(bool v) override {
        Scalar s;
        s.Kind = Scalar::Type::Bool;
        s.Flag = v;
        return Put(std::move(s));
    }
    bool number_integer(number_integer_t v) override {
        Scalar s;
        s.Kind = Scalar::Type::Signed;
        s.Int = v;
        return Put(std::move(s));
    }
    bool number_unsigned(number_unsigned_t v) override {
        Scalar s;
        s.Kind = Scalar::Type::Unsigned;
        s.UInt = v;
        return Put(std::move(s));
    }
    bool number_float(number_float_t, const string_t& text) override {
        Scalar s;
        s.Kind = Scalar::Type::Float;
        // The lexer hands over the number with the C locale's decimal point (for its strtod),
        // which may be ',' under setlocale: put '.' back.
        std::string number = text;
        for (char& c : number) {
            if ((c < '0' || c > '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
        }
        float f = 0;
        const char* end = number.data() + number.size();
        const auto [ptr, ec] = std::from_chars(number.data(), end, f);
        if (ec == std::errc() && ptr == end) s.Real = f; // else beyond the float range
        return Put(std::move(s));
    }
    bool string(string_t& v) override {
        Scalar s;
        s.Kind = Scalar::Type::String;
        s.Text = std::move(v);
        return Put(std::move(s));
    }
    bool binary(binary_t&) override { return Malformed("binary value"); } // never from JSON text
    bool start_object(std::size_t) override {
        if (_depth == 2) return Malformed("nested object");
        if (++_depth == 2) _type = _value = _hex = {};
        return true;
    }
    bool key(string_t& k) override {
        (_depth == 1 ? _key : _member) = std::move(k);
        return true;
    }
    bool end_object() override { return --_depth == 1 ? FinishEntry() : true; }
    bool start_array(std::size_t) override {
        if (_depth == 0) return Fail("the payload is not a JSON object");
        return Malformed("array");
    }
    bool end_array() override { return true; } // never reached: start_array fails
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Fail("the payload is not valid JSON");
    }

private:
    struct Scalar {
        enum class Type { Null, Bool, Signed, Unsigned, Float, String } Kind = Type::Null;
        bool Flag = false;
        std::int64_t Int = 0;
        std::uint64_t UInt = 0;
        std::optional<float> Real; // none when the number is beyond the float range
        std::string Text;
    };

    bool Fail(std::string problem) {
        if (_problem.empty()) _problem = std::move(problem);
        return false;
    }
    bool Malformed(std::string_view what) {
        return Fail("entry " + std::to_string(_entries.size()) + " is malformed (" + std::string(what) + ")");
    }

    bool Put(Scalar s) {
        if (_depth == 0) return Fail("the payload is not a JSON object");
        if (_depth == 1) return Malformed("not an object");
        if (_member == "t")
            _type = std::move(s);
        else if (_member == "v")
            _value = std::move(s);
        else if (_member == "x")
            _hex = std::move(s);
        return true; // other members are ignored
    }

    template <class T> static std::optional<T> Integer(const std::optional<Scalar>& s) {
        if (!s) return std::nullopt;
        if (s->Kind == Scalar::Type::Unsigned &&
            s->UInt <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(s->UInt);
        }
        if (s->Kind == Scalar::Type::Signed && s->Int >= std::numeric_limits<T>::min() &&
            s->Int <= std::numeric_limits<T>::max()) {
            return static_cast<T>(s->Int);
        }
        return std::nullopt;
    }

    // The float AppendFloat wrote: a number, or one of the strings for NaN and infinities.
    static std::optional<float> FloatValue(const std::optional<Scalar>& s) {
        if (!s) return std::nullopt;
        switch (s->Kind) {
        case Scalar::Type::Float:
            return s->Real;
        case Scalar::Type::Signed:
            return static_cast<float>(s->Int); // "16" is how 16.0f is written
        case Scalar::Type::Unsigned:
            return static_cast<float>(s->UInt);
        case Scalar::Type::String:
            if (s->Text == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (s->Text == "Infinity") return std::numeric_limits<float>::infinity();
            if (s->Text == "-Infinity") return -std::numeric_limits<float>::infinity();
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    bool FinishEntry() {
        if (!_type || _type->Kind != Scalar::Type::String || _type->Text.size() != 1)
            return Malformed("no type");
        Value value;
        switch (_type->Text[0]) {
        case 's':
            if (_value && _value->Kind == Scalar::Type::String && !_hex) {
                value = std::move(_value->Text);
            } else if (!_value && _hex && _hex->Kind == Scalar::Type::String) {
                auto raw = DecodeHex(_hex->Text);
                if (!raw) return Malformed("bad hex string");
                value = std::move(*raw);
            } else {
                return Malformed("no string value");
            }
            break;
        case 'i':
            if (const auto i = Integer<int32_t>(_value))
                value = *i;
            else
                return Malformed(_value ? "not an int32" : "no value");
            break;
        case 'l':
            if (const auto l = Integer<int64_t>(_value))
                value = *l;
            else
                return Malformed(_value ? "not an int64" : "no value");
            break;
        case 'f':
            if (const auto f = FloatValue(_value))
                value = *f;
            else
                return Malformed(_value ? "not a float" : "no value");
            break;
        case 'b':
            if (_value && _value->Kind == Scalar::Type::Bool)
                value = _value->Flag;
            else
                return Malformed(_value ? "not a bool" : "no value");
            break;
        default:
            return Malformed("unknown type");
        }
        _entries.push_back({std::move(_key), std::move(value)});
        return true;
    }

    std::vector<Entry>& _entries;
    std::string _problem;
    int _depth = 0; // 1 inside the payload object, 2 inside an entry
    std::string _key, _member;
    std::optional<Scalar> _type, _value, _hex;
};

// The result of reading and decoding one file.
struct KeyValueStore::LoadOutcome {
    enum Kind { Loaded, Missing, Failed } Result = Missing;
    std::string Reason;           // when Failed; never holds keys or values
    std::vector<Entry> Entries;   // when Loaded, in file order
    std::vector<std::byte> Bytes; // when Loaded, the file
};

std::string KeyValueStore::Decode(std::span<const std::byte> bytes, std::vector<Entry>& entries) {
    entries.clear();
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() < HeaderSize) {
        return "the file is truncated (" + std::to_string(bytes.size()) + " bytes, shorter than its header)";
    }
    if (std::memcmp(bytes.data(), Magic.data(), Magic.size()) != 0) {
        return "the file is not a key-value store file (bad magic)";
    }
    if (const std::uint32_t version = GetUint32(bytes.data() + 4); version != FormatVersion) {
        return "unsupported format version " + std::to_string(version);
    }
    const std::uint64_t length = GetUint32(bytes.data() + 8);
    const std::uint64_t present = bytes.size() - HeaderSize;
    if (present < length) {
        return "the file is truncated (" + std::to_string(present) + " of " + std::to_string(length) +
               " payload bytes)";
    }
    if (present > length)
        return "the file has " + std::to_string(present - length) + " bytes after its payload";
    const auto payload = bytes.subspan(HeaderSize);
    if (Crc32(payload) != GetUint32(bytes.data() + 12)) return "checksum mismatch";

    const auto* text = reinterpret_cast<const char*>(payload.data());
    PayloadReader reader(entries);
    const bool parsed = nlohmann::json::sax_parse(text, text + payload.size(), &reader);
    if (!parsed || !reader.Problem().empty()) {
        entries.clear();
        return reader.Problem().empty() ? "the payload is not valid JSON" : reader.Problem();
    }
    return {};
}

KeyValueStore::KeyValueStore(std::filesystem::path file, FileSystem& fs) : _file(std::move(file)), _fs(fs) {}

std::filesystem::path KeyValueStore::BackupFile() const {
    std::filesystem::path bak = _file;
    bak += ".bak";
    return bak;
}

std::filesystem::path KeyValueStore::KeptAsidePath(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".unreadable";
    return aside;
}

void KeyValueStore::RemoveStrayTemporaries() {
    for (const std::filesystem::path& tmp :
         {FileSystem::TempPathFor(_file), FileSystem::TempPathFor(BackupFile())}) {
        if (!_fs.Exists(tmp)) continue; // the usual case: no write at all
        if (IoStatus removed = _fs.Remove(tmp); !removed) {
            Debug::LogWarning(std::string(LogPrefix) + "could not remove the stray temporary file " +
                              Quote(tmp) + " (" + removed.Error + ")");
        }
    }
}

bool KeyValueStore::KeepAside(const std::filesystem::path& path, std::string_view why) {
    if (!_fs.Exists(path)) return true; // gone since: nothing is left to overwrite
    const std::filesystem::path aside = KeptAsidePath(path);
    if (IoStatus moved = _fs.Move(path, aside); !moved) {
        SaveLogError(std::string(LogPrefix) + "saving " + Quote(_file) + " failed: could not keep " +
                     Quote(path) + ", which " + std::string(why) + ", aside as " + Quote(aside) + " (" +
                     moved.Error + "); it is unchanged");
        return false;
    }
    std::string message = std::string(LogPrefix) + Quote(path) + ", which " + std::string(why) +
                          ", was kept as " + Quote(aside);
    if (path == _file) message += "; the backup was not refreshed from it";
    SaveLogWarning(message);
    return true;
}

bool KeyValueStore::KeepBadBackupAside() {
    if (_backupFailed) {
        if (!KeepAside(BackupFile(), "could not be loaded")) return false;
        _backupFailed = false;
        return true;
    }
    if (_backupVerified) return true;
    // Once a run: the load read the backup only when the file failed.
    const ReadResult backup = _fs.ReadFile(BackupFile());
    if (backup.Status == ReadStatus::Error)
        return KeepAside(BackupFile(), "could not be read (" + backup.Error + ")");
    if (backup.Status == ReadStatus::Ok && !Verifies(backup.Bytes))
        return KeepAside(BackupFile(), "does not verify");
    return true;
}

KeyValueStore::LoadOutcome KeyValueStore::LoadFile(const std::filesystem::path& path) {
    LoadOutcome outcome;
    ReadResult read = _fs.ReadFile(path);
    if (read.Status == ReadStatus::NotFound) return outcome;
    outcome.Result = LoadOutcome::Failed;
    if (read.Status == ReadStatus::Error) {
        outcome.Reason = "it could not be read: " + read.Error;
    } else if (outcome.Reason = Decode(read.Bytes, outcome.Entries); outcome.Reason.empty()) {
        outcome.Result = LoadOutcome::Loaded;
        outcome.Bytes = std::move(read.Bytes);
    }
    return outcome;
}

bool KeyValueStore::Load() {
    Flush(); // a write still running must not land over what this load decides
    DeleteAll();
    RemoveStrayTemporaries();
    LoadOutcome primary = LoadFile(_file);
    LoadOutcome backup;
    if (primary.Result != LoadOutcome::Loaded) backup = LoadFile(BackupFile());
    _fileFailed = primary.Result == LoadOutcome::Failed;
    _backupFailed = backup.Result == LoadOutcome::Failed;
    _backupVerified = backup.Result == LoadOutcome::Loaded;

    const LoadOutcome* used = primary.Result == LoadOutcome::Loaded  ? &primary
                              : backup.Result == LoadOutcome::Loaded ? &backup
                                                                     : nullptr;
    if (used != nullptr) {
        for (const Entry& e : used->Entries)
            Set(e.Key, e.Data); // a duplicate key: the last wins
    }
    _unsaved = false;
    _verifiedFile.clear();
    if (primary.Result == LoadOutcome::Loaded) {
        _verifiedFile = std::move(primary.Bytes);
        return true;
    }
    if (primary.Result == LoadOutcome::Missing && backup.Result == LoadOutcome::Missing)
        return true; // first run

    // Exactly one error for this load, whatever went wrong.
    std::string message(LogPrefix);
    message += Quote(_file);
    message += primary.Result == LoadOutcome::Missing
                   ? " is missing"
                   : " failed to load (" + primary.Reason + "; it will be kept as " +
                         Quote(KeptAsidePath(_file)) + " before a save replaces it)";
    switch (backup.Result) {
    case LoadOutcome::Loaded:
        message += "; loaded the backup " + Quote(BackupFile());
        break;
    case LoadOutcome::Missing:
        message += " and there is no backup; starting from defaults";
        break;
    case LoadOutcome::Failed:
        message += "; the backup " + Quote(BackupFile()) + " failed to load too (" + backup.Reason +
                   "; it will be kept as " + Quote(KeptAsidePath(BackupFile())) +
                   " before a save replaces it); starting from defaults";
        break;
    }
    Debug::LogError(message);
    return used != nullptr;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].Data;
}

template <class T> T KeyValueStore::Get(std::string_view key, T def) const {
    const Value* value = Find(key);
    if (value == nullptr) return def;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    WarnWrongType(Value(std::in_place_type<T>).index(), *value);
    return def;
}

// The message names the two types only, never the key.
void KeyValueStore::WarnWrongType(std::size_t requested, const Value& stored) {
    Debug::LogWarning(std::string(LogPrefix) + "an entry stored as " + std::string(TypeName(stored.index())) +
                      " was read as " + std::string(TypeName(requested)) + "; returning the default");
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}
int32_t KeyValueStore::GetInt(std::string_view key, int32_t def) const {
    return Get<int32_t>(key, def);
}
int64_t KeyValueStore::GetInt64(std::string_view key, int64_t def) const {
    return Get<int64_t>(key, def);
}
float KeyValueStore::GetFloat(std::string_view key, float def) const {
    return Get<float>(key, def);
}
bool KeyValueStore::GetBool(std::string_view key, bool def) const {
    return Get<bool>(key, def);
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    WarnWrongType(Value(std::in_place_type<std::string>).index(), *value);
    return std::nullopt;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    if (!IsValidUtf8(key)) {
        Debug::LogError(std::string(LogPrefix) +
                        "a key that is not valid UTF-8 was given to a setter; nothing was stored");
        return;
    }
    _unsaved = true;
    if (const auto it = _index.find(key); it != _index.end()) {
        _entries[it->second].Data = std::move(value);
        return;
    }
    _index.emplace(std::string(key), _entries.size());
    _entries.push_back({std::string(key), std::move(value)});
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void KeyValueStore::SetInt64(std::string_view key, int64_t value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void KeyValueStore::SetBool(std::string_view key, bool value) {
    Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = _index.find(key);
    if (it == _index.end()) return;
    _unsaved = true;
    const std::size_t position = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < _entries.size(); ++i)
        _index.find(_entries[i].Key)->second = i;
}

void KeyValueStore::DeleteAll() {
    _unsaved = true;
    _entries.clear();
    _index.clear();
}

std::vector<std::byte> KeyValueStore::Encode() const {
    std::string out(HeaderSize, '\0'); // the header is filled in once the payload is known
    out.reserve(HeaderSize + 2 + _entries.size() * 40);
    out += '{';
    for (const Entry& e : _entries) {
        if (out.size() > HeaderSize + 1) out += ',';
        AppendJsonString(out, e.Key); // valid UTF-8 (Set refuses others), so copied as is
        out += R"(:{"t":")";
        switch (e.Data.index()) {
        case 0:
            out += R"(i","v":)";
            AppendNumber(out, std::get<int32_t>(e.Data));
            break;
        case 1:
            out += R"(l","v":)";
            AppendNumber(out, std::get<int64_t>(e.Data));
            break;
        case 2:
            out += R"(f","v":)";
            AppendFloat(out, std::get<float>(e.Data));
            break;
        case 3:
            out += std::get<bool>(e.Data) ? R"(b","v":true)" : R"(b","v":false)";
            break;
        case 4: {
            const auto& text = std::get<std::string>(e.Data);
            // The JSON parser accepts exactly the valid UTF-8 strings; the writer would replace
            // the bytes of any other, so those are kept as hex.
            if (IsValidUtf8(text)) {
                out += R"(s","v":)";
                AppendJsonString(out, text);
            } else {
                out += R"(s","x":")";
                AppendHex(out, text);
                out += '"';
            }
            break;
        }
        }
        out += '}';
    }
    out += '}';

    const std::size_t length = out.size() - HeaderSize;
    std::memcpy(out.data(), Magic.data(), Magic.size());
    PutUint32(out.data() + 4, FormatVersion);
    PutUint32(out.data() + 8, static_cast<std::uint32_t>(length));
    PutUint32(out.data() + 12, Crc32(std::string_view(out).substr(HeaderSize)));
    const auto* begin = reinterpret_cast<const std::byte*>(out.data());
    return std::vector<std::byte>(begin, begin + out.size());
}

// One thread per store that needs it, fed one snapshot at a time. Only Commit runs on it; the
// main thread touches the state Commit uses (the file flags, the verified bytes) only in Save
// and Load, after Flush has seen the writer idle.
class KeyValueStore::Writer {
public:
    explicit Writer(KeyValueStore& store) : _store(store), _thread([this] { Run(); }) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void Push(std::vector<std::byte> bytes) {
        {
            std::lock_guard lock(_mutex);
            _pending = std::move(bytes); // a snapshot still waiting holds nothing the new one lacks
        }
        _wake.notify_all();
    }

    // Waits until idle; hands over the lines logged and whether a write failed since last time.
    bool WaitIdle(std::vector<DeferredLine>& lines) {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return !_pending && !_busy; });
        return Take(lines);
    }

    // Without waiting: what finished writes logged so far.
    bool TakeFinished(std::vector<DeferredLine>& lines) {
        std::lock_guard lock(_mutex);
        return Take(lines);
    }

private:
    bool Take(std::vector<DeferredLine>& lines) {
        lines = std::move(_lines);
        _lines.clear();
        const bool ok = !_failed;
        _failed = false;
        if (std::exception_ptr thrown = std::exchange(_thrown, nullptr)) {
            LogDeferred(lines);
            std::rethrow_exception(thrown); // the caller's, as if its own save had thrown it
        }
        return ok;
    }

    void Run() {
        std::unique_lock lock(_mutex);
        while (!_stop || _pending) {
            _wake.wait(lock, [this] { return _stop || _pending; });
            if (!_pending) continue;
            std::vector<std::byte> bytes = std::move(*_pending);
            _pending.reset();
            _busy = true;
            lock.unlock();
            std::vector<DeferredLine> lines;
            tDeferredLog = &lines;
            bool ok = false;
            std::exception_ptr thrown;
            try {
                ok = _store.Commit(std::move(bytes));
            } catch (...) {
                thrown = std::current_exception();
            }
            tDeferredLog = nullptr;
            lock.lock();
            _busy = false;
            if (!ok) _failed = true;
            if (thrown) _thrown = thrown;
            for (DeferredLine& line : lines)
                _lines.push_back(std::move(line));
            _idle.notify_all();
        }
    }

    KeyValueStore& _store;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<std::vector<std::byte>> _pending;
    std::vector<DeferredLine> _lines;
    std::exception_ptr _thrown;
    bool _busy = false;
    bool _failed = false;
    bool _stop = false;
    std::thread _thread; // last: it starts once the rest is built
};

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Save() {
    Flush();
    if (!Commit(Encode())) return false;
    _unsaved = false;
    return true;
}

void KeyValueStore::SaveInBackground() {
    if (!_writer) _writer = std::make_unique<Writer>(*this);
    std::vector<DeferredLine> lines;
    if (!_writer->TakeFinished(lines)) _unsaved = true;
    LogDeferred(lines);
    _writer->Push(Encode());
    // Counted as saved from here; a failure the writer reports makes it unsaved again.
    _unsaved = false;
}

bool KeyValueStore::Flush() {
    if (!_writer) return true;
    std::vector<DeferredLine> lines;
    const bool ok = _writer->WaitIdle(lines);
    LogDeferred(lines);
    if (!ok) _unsaved = true;
    return ok;
}

bool KeyValueStore::Commit(std::vector<std::byte> bytes) {
    // Step 1 (see the top of this file): keep the current file as the backup if it verifies, else
    // aside; a file or backup the last load could not load goes aside in any case.
    if (_fileFailed) {
        if (!KeepAside(_file, "could not be loaded")) return false;
        _fileFailed = false;
    }
    const ReadResult current = _fs.ReadFile(_file);
    if (current.Status == ReadStatus::Error) {
        if (!KeepAside(_file, "could not be read (" + current.Error + ")")) return false;
    } else if (current.Status == ReadStatus::Ok && !Verifies(current.Bytes)) {
        if (!KeepAside(_file, "does not verify")) return false;
    } else if (current.Status == ReadStatus::Ok) {
        if (!KeepBadBackupAside()) return false;
        IoStatus kept = _fs.LinkAtomically(_file, BackupFile());
        if (!kept) kept = _fs.WriteAtomically(BackupFile(), current.Bytes); // no hard links here: copy
        if (!kept) {
            SaveLogError(std::string(LogPrefix) + "saving " + Quote(_file) +
                         " failed: could not keep the backup (" + kept.Error + "); the file is unchanged");
            return false;
        }
        _backupVerified = true;
    }

    // Step 2: replace the file.
    if (IoStatus written = _fs.WriteAtomically(_file, bytes); !written) {
        SaveLogError(std::string(LogPrefix) + "saving " + Quote(_file) + " failed (" + written.Error + ")");
        return false;
    }
    _verifiedFile = std::move(bytes);
    return true;
}

bool KeyValueStore::Verifies(const std::vector<std::byte>& file) const {
    if (!_verifiedFile.empty() && file == _verifiedFile)
        return true; // the file this store last wrote or loaded
    std::vector<Entry> entries;
    return Decode(file, entries).empty();
}

} // namespace engine
