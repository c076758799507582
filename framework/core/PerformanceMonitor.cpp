/*
 * Feeds a ring of ten CPU frame times from a coroutine that samples after each frame wait. The
 * average and the FPS are worked out from that ring on request, while the memory figures are read
 * from the stats source at the moment of the call.
 */
#include "framework/core/PerformanceMonitor.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"

namespace framework {

// A null source is replaced here, so the other methods use _stats without a check.
PerformanceMonitor::PerformanceMonitor(std::unique_ptr<PerformanceStats> stats)
    : _stats(stats ? std::move(stats) : std::make_unique<EnginePerformanceStats>()) {}

PerformanceMonitor::~PerformanceMonitor() {
    _lifetime.End();
}

void PerformanceMonitor::Initialize() {
    // This 0 counts as a sample in the average until the tenth real frame time replaces it.
    AppendFrameTime(0.0f);
    SampleEveryFrame().Forget();
}

engine::Task<> PerformanceMonitor::SampleEveryFrame() {
    while (!_lifetime.IsEnded()) {
        engine::Task<> frame = engine::NextFrame(_lifetime.Token());
        co_await frame;
        SampleFrame();
    }
}

void PerformanceMonitor::SampleFrame() {
    _stats->CaptureFrameTimings();
    // With no timing to read, the last CPU and GPU times and the window stay as they are.
    if (_stats->LatestFrameTimings(_timingBuffer) == 0) return;
    _cpuFrameTime = static_cast<float>(_timingBuffer[0].CpuFrameTimeMs);
    _gpuFrameTime = static_cast<float>(_timingBuffer[0].GpuFrameTimeMs);
    AppendFrameTime(_cpuFrameTime);
}

void PerformanceMonitor::AppendFrameTime(float ms) {
    // While the window fills, the start stays at 0 and writes go to the first free slot. Once it
    // is full, the oldest slot is overwritten and the start moves on, wrapping from 9 to 0.
    if (_frameTimesCount < WindowSize) {
        _frameTimes[(_frameTimesStart + _frameTimesCount) % WindowSize] = ms;
        ++_frameTimesCount;
    } else {
        _frameTimes[_frameTimesStart] = ms;
        _frameTimesStart = (_frameTimesStart + 1) % WindowSize;
    }
}

float PerformanceMonitor::AverageFrameTime() const {
    if (_frameTimesCount == 0) return 0.0f;
    double sum = 0;
    for (std::size_t i = 0; i < _frameTimesCount; ++i)
        sum += _frameTimes[(_frameTimesStart + i) % WindowSize];
    return static_cast<float>(sum / static_cast<double>(_frameTimesCount));
}

float PerformanceMonitor::FPS() const {
    const float average = AverageFrameTime();
    // An average of 20 ms gives 50. The test avoids a division by zero while the window is empty
    // or holds just zeros.
    return average > 0 ? 1000.0f / average : 0.0f;
}

float PerformanceMonitor::ToMebibytes(int64_t bytes) {
    // The shift drops any part of a kibibyte before the float division: 1,573,000 bytes become
    // 1536 KiB, then 1.5.
    return static_cast<float>(bytes >> 10) / 1024.0f;
}

float PerformanceMonitor::UsedMemory() const {
    return ToMebibytes(_stats->TotalAllocatedBytes());
}

float PerformanceMonitor::UnusedMemory() const {
    return ToMebibytes(_stats->TotalUnusedReservedBytes());
}

engine::OrderedMap<std::string, std::string> PerformanceMonitor::MakePerformanceLogData() const {
    engine::OrderedMap<std::string, std::string> data;
    data.Set(std::string(FpsKey), engine::ToString(FPS()));
    data.Set(std::string(CpuFrameTimeKey), engine::ToString(_cpuFrameTime));
    data.Set(std::string(GpuFrameTimeKey), engine::ToString(_gpuFrameTime));
    data.Set(std::string(AverageFrameTimeKey), engine::ToString(AverageFrameTime()));
    data.Set(std::string(UsedMemoryKey), engine::ToString(UsedMemory()));
    data.Set(std::string(UnusedMemoryKey), engine::ToString(UnusedMemory()));
    return data;
}

} // namespace framework
