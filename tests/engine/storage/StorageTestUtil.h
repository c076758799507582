/*
 * Converts between text and byte vectors, builds store files by hand, and writes and checks typed
 * values in a store. MakeFile computes a matching size and checksum for whatever payload it gets,
 * so a test can put a malformed payload behind a valid header; Payload cuts that header off again.
 * Set and ExpectStored work as a pair on the same Value, whose held type picks the setter and
 * later the getter.
 */
#pragma once
// Helpers shared by the storage tests: byte/text conversion, hand-made store files, and a
// table of typed values.

#include "engine/storage/Crc32.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace storage_test {

// Copies by length, so embedded zero bytes survive and the result doesn't depend on the text's
// lifetime.
inline std::vector<std::byte> Bytes(std::string_view text) {
    const auto* p = reinterpret_cast<const std::byte*>(text.data());
    return {p, p + text.size()};
}

inline std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Appends the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
inline void PutUint32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFFU);
}

// A store file around any payload, with a correct header (or the given version).
inline std::string MakeFile(std::string_view payload, std::uint32_t version = 1) {
    // Four marker bytes and three 4-byte numbers (version, payload size, checksum) make the
    // 16-byte header. The checksum covers the payload alone, so another version leaves it valid.
    std::string file = "SLKV";
    PutUint32(file, version);
    PutUint32(file, static_cast<std::uint32_t>(payload.size()));
    PutUint32(file, engine::Crc32(payload));
    file += payload;
    return file;
}

// The payload of a store file (after the 16-byte header).
inline std::string Payload(const std::vector<std::byte>& file) {
    // A file shorter than 16 bytes makes substr throw; one of exactly 16 gives an empty payload.
    return Text(file).substr(16);
}

using Value = std::variant<int32_t, int64_t, float, bool, std::string>;

inline void Set(engine::KeyValueStore& store, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The last branch takes whatever the others don't, so a type added to Value needs its
            // own branch here and in ExpectStored.
            if constexpr (std::is_same_v<T, int32_t>)
                store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, int64_t>)
                store.SetInt64(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else if constexpr (std::is_same_v<T, bool>)
                store.SetBool(key, v);
            else
                store.SetString(key, v);
        },
        value);
}

// Reads key with value's type and compares exactly (floats bit for bit; any NaN matches NaN).
inline void ExpectStored(const engine::KeyValueStore& store, const std::string& key, const Value& value) {
    // Checked first, since a getter's fallback could otherwise hide a missing key. A failure
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(store.HasKey(key));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                EXPECT_EQ(store.GetInt(key), v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                EXPECT_EQ(store.GetInt64(key), v);
            } else if constexpr (std::is_same_v<T, float>) {
                const float got = store.GetFloat(key, 12345.0F);
                if (std::isnan(v)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    std::uint32_t want = 0, have = 0;
                    // Comparing bits tells -0.0 from 0.0, which == treats as equal.
                    std::memcpy(&want, &v, 4);
                    std::memcpy(&have, &got, 4);
                    EXPECT_EQ(have, want) << "expected " << v << ", got " << got;
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                // The fallback is the opposite of the expected value, so getting the fallback back
                // can't pass.
                EXPECT_EQ(store.GetBool(key, !v), v);
            } else {
                EXPECT_EQ(store.GetString(key), std::optional<std::string>(v));
            }
        },
        value);
}

} // namespace storage_test
