/*
 * Checks a stream wrapper that enciphers on Write and deciphers on Read by XOR with an AES key
 * stream chosen by byte position. Expected key stream blocks are built here from the block cipher
 * alone, and those are themselves compared with fixed values, so the stream is not judged by its
 * own output. Tests write through the wrapper and look at the raw bytes in the shared inner memory
 * stream, or read them back through a second wrapper. Position and length belong to the inner
 * stream, and by default disposing the wrapper disposes the inner stream too.
 */
#include "framework/toolkit/CounterModeCryptoStream.h"

#include "engine/core/Errors.h"
#include "framework/toolkit/Aes128BlockEncryptor.h"
#include "framework/toolkit/CryptoDigests.h"
#include "framework/toolkit/KeyDerivation.h"
#include "framework/toolkit/MemoryStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using framework::Aes128BlockEncryptor;
using framework::CounterModeCryptoStream;
using framework::MemoryStream;
using framework::SeekOrigin;
using framework::ToHex;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, 16>;

const Bytes kSalt = {'s', 'a', 'l', 't', 's', 'a', 'l', 't'};

// The key that "password" and kSalt derive (see KeyDerivationTest), and the key stream blocks of
// counters 1 and 2 under it, computed with the openssl command:
//   printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' |
//     openssl enc -aes-128-ecb -K 18bdc3eebbc968d9ef6289881d0bf99e -nopad | xxd -p
//   -> 7edeeb6fdbe44a210d9ef450eed1ef20   (and \x02 first -> 02141c3c1db8916e4fff93d80f39d277)
const char* kKeyHex = "18bdc3eebbc968d9ef6289881d0bf99e";
const char* kBlock1Hex = "7edeeb6fdbe44a210d9ef450eed1ef20";
const char* kBlock2Hex = "02141c3c1db8916e4fff93d80f39d277";

// Reads two digits at a time, so "7ede" gives 0x7e and 0xde. A single digit left over at the end
// is ignored.
Bytes FromHex(const char* hex) {
    Bytes out;
    for (const char* p = hex; p[0] != 0 && p[1] != 0; p += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}

// The key stream block of a counter, made here from the AES block cipher alone.
Block KeyBlock(uint64_t counter) {
    // Starts as zeros because the counter fills only the first eight bytes, and the rest of the
    // block must stay zero.
    Block in{};
    // Lowest byte first: counter 258 is stored as 2, 1, 0 and so on. The opposite order would
    // yield a different key stream.
    for (int b = 0; b < 8; ++b)
        in[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(counter >> (8 * b));
    Block out{};
    Aes128BlockEncryptor(FromHex(kKeyHex)).EncryptBlock(in, out);
    return out;
}

// Holds the inner stream by shared pointer, so its raw bytes and disposed state can still be
// examined after a wrapper is gone.
class CounterModeCryptoStreamTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryStream> inner = std::make_shared<MemoryStream>();
    // Wraps whatever inner points to at the time of the call, so a test wanting a new inner stream
    // must assign it first.
    CounterModeCryptoStream Open(const Bytes& salt = kSalt, const char* password = "password") {
        return CounterModeCryptoStream(inner, password, salt);
    }
};

TEST(Aes128BlockEncryptorTest, TheCounterBlocksMatchTheOpensslCommand) {
    EXPECT_EQ(ToHex(KeyBlock(1)), kBlock1Hex);
    EXPECT_EQ(ToHex(KeyBlock(2)), kBlock2Hex);
    EXPECT_THROW(Aes128BlockEncryptor(Bytes(15, 0)), engine::ArgumentError);
}

// The byte at position p is combined with byte p % 16 of the block for counter p / 16 + 1.
// Position 15 thus uses the last byte of block 1, and position 16 the first byte of block 2.
TEST_F(CounterModeCryptoStreamTest, BytesUseTheKeyStreamOfTheirPosition) {
    const Block one = KeyBlock(1);
    const Block two = KeyBlock(2);
    const Block five = KeyBlock(5); // position 70 is in block 4, counter 5
    struct Case {
        int64_t position;
        Bytes plain;
        Bytes keyStream;
    };
    const Case cases[] = {
        {5, {0x10, 0x20, 0x30}, {one[5], one[6], one[7]}},
        {14, {0xA1, 0xB2, 0xC3, 0xD4}, {one[14], one[15], two[0], two[1]}},
        {0, {0, 0}, {one[0], one[1]}},
        {70, {0xFF}, {five[6]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        inner = std::make_shared<MemoryStream>();
        CounterModeCryptoStream stream = Open();
        // The stream is empty, so this may place it beyond the end. The write then makes the
        // length the position plus the bytes written.
        stream.SetPosition(c.position);
        // Write enciphers in place, so it gets a copy and the plain bytes remain for the
        // comparison.
        Bytes buffer = c.plain;
        stream.Write(buffer, 0, static_cast<int32_t>(buffer.size()));
        ASSERT_EQ(inner->Length(), c.position + static_cast<int64_t>(c.plain.size()));
        for (std::size_t i = 0; i < c.plain.size(); ++i) {
            const std::uint8_t stored = inner->Bytes()[static_cast<std::size_t>(c.position) + i];
            EXPECT_EQ(stored, c.plain[i] ^ c.keyStream[i]) << i;
            EXPECT_EQ(buffer[i], stored) << "the caller's buffer holds the enciphered byte";
        }
    }
}

TEST_F(CounterModeCryptoStreamTest, ReadingBackWithTheSameSaltGivesThePlainBytesAndAnotherSaltDoesNot) {
    Bytes plain(100);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
    {
        CounterModeCryptoStream writer = Open();
        // Without this the writer would dispose the shared inner stream at the end of the scope,
        // and the readers below would have nothing to read.
        writer.SetDisposeInnerStream(false);
        Bytes copy = plain;
        writer.Write(copy, 0, 60);
        writer.Write(copy, 60, 40); // a second call, starting mid-block
    }
    ASSERT_FALSE(inner->IsDisposed());
    EXPECT_NE(inner->Bytes(), plain);

    struct Case {
        Bytes salt;
        const char* password;
        // A wrong salt or password raises no error: the read still delivers 100 bytes, and only
        // their values differ.
        bool same;
    };
    const Case cases[] = {
        {kSalt, "password", true}, {{'s', 'a', 'l', 't'}, "password", false}, {kSalt, "Password", false}};
    for (const auto& c : cases) {
        CounterModeCryptoStream reader = Open(c.salt, c.password);
        reader.SetDisposeInnerStream(false);
        // The position lives in the shared inner stream, which the writer or the previous reader
        // left at the end.
        reader.SetPosition(0);
        Bytes back(plain.size(), 0);
        // Serves as the offset into the buffer as well as the sum. The chunks 1, 16, 7, 40 and 36
        // add up to 100, and most of them start or end inside a block.
        int32_t total = 0;
        // Uneven chunks: every read restarts the key stream at its own position.
        for (int32_t chunk : {1, 16, 7, 40, 36})
            total += reader.Read(back, total, chunk);
        ASSERT_EQ(total, 100);
        EXPECT_EQ(back == plain, c.same);
    }
}

TEST_F(CounterModeCryptoStreamTest, RewritingOneByteInTheMiddleChangesOnlyThatByte) {
    CounterModeCryptoStream stream = Open();
    Bytes plain(48, 0x5A);
    stream.Write(plain, 0, 48);
    const Bytes before = inner->Bytes();
    stream.Seek(-27, SeekOrigin::End); // position 21
    Bytes one = {0x00};
    stream.Write(one, 0, 1);
    const Bytes after = inner->Bytes();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i == 21) {
            // Position 21 is 16 + 5, so it takes byte 5 of the block for counter 2. The new plain
            // byte is zero, so what is stored is the key stream byte itself.
            EXPECT_EQ(after[i], 0x00 ^ KeyBlock(2)[5]);
        } else {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
}

TEST_F(CounterModeCryptoStreamTest, AReadAtTheEndReturnsZeroAndLeavesTheBuffer) {
    CounterModeCryptoStream stream = Open();
    Bytes data = {1, 2, 3};
    stream.Write(data, 0, 3);
    Bytes buffer = {9, 9, 9, 9};
    // The write left the position at 3, the end of the data, so there is nothing to deliver.
    EXPECT_EQ(stream.Read(buffer, 0, 4), 0);
    EXPECT_EQ(buffer, (Bytes{9, 9, 9, 9}));
    // A short read deciphers only what it delivered.
    stream.SetPosition(1);
    // Three bytes are asked for from position 1 but only two remain. They land at offsets 1 and 2,
    // and the last 9 must not be run through the key stream.
    EXPECT_EQ(stream.Read(buffer, 1, 3), 2);
    EXPECT_EQ(buffer, (Bytes{9, 2, 3, 9}));
}

TEST_F(CounterModeCryptoStreamTest, PlacementCallsPassToTheInnerStream) {
    CounterModeCryptoStream stream = Open();
    Bytes data(20, 1);
    stream.Write(data, 0, 20);
    EXPECT_EQ(stream.Length(), 20);
    EXPECT_EQ(stream.Position(), 20);
    EXPECT_EQ(stream.Seek(4, SeekOrigin::Begin), 4);
    // The wrapper's seek moves the inner stream itself, so other users of that stream see the new
    // position.
    EXPECT_EQ(inner->Position(), 4);
    stream.SetLength(10);
    EXPECT_EQ(inner->Length(), 10);
    EXPECT_TRUE(stream.CanRead() && stream.CanWrite() && stream.CanSeek());
    EXPECT_THROW(stream.Seek(-1, SeekOrigin::Begin), engine::ArgumentOutOfRangeError); // the inner stream's
}

TEST_F(CounterModeCryptoStreamTest, BadRangesAreRefusedBeforeTheBufferIsTouched) {
    CounterModeCryptoStream stream = Open();
    Bytes buffer = {1, 2, 3};
    // Offset 2 plus count 2 reaches 4, past the three bytes of the buffer.
    EXPECT_THROW(stream.Write(buffer, 2, 2), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(stream.Write(buffer, -1, 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)stream.Read(buffer, 0, 4), engine::ArgumentOutOfRangeError);
    // The order matters because Write works in place: a check made after enciphering would leave
    // the caller's bytes altered.
    EXPECT_EQ(buffer, (Bytes{1, 2, 3}));
    EXPECT_EQ(inner->Length(), 0);
}

TEST_F(CounterModeCryptoStreamTest, DisposingDropsTheKeyAndTheInnerStreamWhenAsked) {
    {
        CounterModeCryptoStream stream = Open();
        EXPECT_TRUE(stream.DisposeInnerStream());
        stream.Dispose();
        EXPECT_TRUE(inner->IsDisposed());
        Bytes buffer = {1};
        // After Dispose the wrapper refuses to write, rather than passing bytes on to the inner
        // stream.
        EXPECT_THROW(stream.Write(buffer, 0, 1), engine::InvalidOperationError);
        stream.Dispose(); // twice is harmless
    }
    // The first inner stream is already disposed, so the ownership checks below need a new one.
    inner = std::make_shared<MemoryStream>();
    {
        CounterModeCryptoStream kept = Open();
        kept.SetDisposeInnerStream(false);
    }
    EXPECT_FALSE(inner->IsDisposed());
    { CounterModeCryptoStream owned = Open(); } // destruction disposes like Dispose
    EXPECT_TRUE(inner->IsDisposed());
    EXPECT_THROW(CounterModeCryptoStream(nullptr, "password", kSalt), engine::NullReferenceError);
}

} // namespace
