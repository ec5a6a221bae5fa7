// Line batches: the frames a receiver finds are the detector's own, whatever garbage lies
// between and around them, and garbage that ends a batch waits for the bytes after it.
#include "LineBatch.h"
#include "DecodedFrames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::uint8_t> Bytes(const sim::Frame& frame) {
    return {frame.begin(), frame.end()};
}

TEST(LineBatch, GarbageThatWouldPassTheChecksumIsNoFrame) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> garbage;
    } cases[] = {
        {"strays forming a frame", {0x00, 0x12, 0x34, 0x46}},
        // A frame cut after its high byte, whose candidate takes the next frame's first two.
        {"cut frame reaching into the next", {0x00, 0x60}},
        // A sync left alone, whose candidate takes the next frame's first three.
        {"sync reaching into the next", {0x00}},
    };
    const sim::Frame next = sim::EncodeFrame(0x6060); // 00 60 60 C0
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::LineBatch batch;
        batch.AddGarbage(c.garbage.data(), c.garbage.size());
        batch.AddFrame(next);
        int bad = 0;
        const auto words = DecodeFrames(batch.Take(), &bad);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].kind << 13 | words[0].payload, 0x6060);
    }
}

TEST(LineBatch, GarbageAfterTheLastFrameWaitsForTheNextBatch) {
    sim::LineBatch batch;
    const sim::Frame first = sim::EncodeFrame(0x2345);
    const sim::Frame second = sim::EncodeFrame(0x4567);
    batch.AddFrame(first);
    const std::uint8_t cut[] = {0x00, 0x89};
    batch.AddGarbage(cut, sizeof cut);
    EXPECT_EQ(batch.Take(), Bytes(first));
    batch.AddFrame(second);
    EXPECT_EQ(batch.Take(), (std::vector<std::uint8_t>{0x00, 0x89, 0x00, 0x45, 0x67, 0xAC}));
    batch.AddGarbage(cut, sizeof cut);
    batch.Clear();
    batch.AddFrame(first);
    EXPECT_EQ(batch.Take(), Bytes(first));
}

// Garbage drawn from few values, zeros among them, forms passing candidates often; across
// batches the receiver still finds exactly the frames added, in order.
TEST(LineBatch, AReceiverFindsExactlyTheFramesAmongDenseGarbage) {
    std::mt19937 random(7);
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    sim::LineBatch batch;
    std::vector<std::uint8_t> line;
    std::vector<int> sent;
    int garbageBytes = 0;
    for (int b = 0; b < 400; ++b) {
        for (int f = 0; f < 3; ++f) {
            std::vector<std::uint8_t> garbage(static_cast<std::size_t>(below(6)));
            for (auto& byte : garbage) {
                byte = static_cast<std::uint8_t>(below(3));
            }
            const auto word = static_cast<std::uint16_t>(below(3) << 8 | below(3));
            sim::Frame frame = sim::EncodeFrame(word);
            if (word == 0) {
                continue; // all zero: no frame to a receiver
            }
            if (below(3) == 0) { // damaged: cut short or with a wrong checksum
                frame[3] = static_cast<std::uint8_t>(frame[3] + 1);
                garbage.insert(garbage.end(), frame.begin(), frame.end() - below(4));
            } else {
                batch.AddGarbage(garbage.data(), garbage.size());
                batch.AddFrame(frame);
                sent.push_back(word);
                garbageBytes += static_cast<int>(garbage.size());
                continue;
            }
            batch.AddGarbage(garbage.data(), garbage.size());
            garbageBytes += static_cast<int>(garbage.size());
        }
        const auto out = batch.Take();
        line.insert(line.end(), out.begin(), out.end());
    }
    std::vector<int> found;
    for (const Word& word : DecodeFrames(line)) {
        found.push_back(word.kind << 13 | word.payload);
    }
    EXPECT_GT(garbageBytes, 1000);
    EXPECT_EQ(found, sent);
}

} // namespace
