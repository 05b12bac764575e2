/*
 * Generates the click and plays it through Qt's default audio output on platforms other than
 * Windows. Playback outlives the call: sink and buffer stay on the heap until a state change
 * schedules their deletion.
 */
#include "platform/system_sound/system_click.h"

// Windows uses its system sound (system_click_win32.cpp).
#ifndef _WIN32

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <cmath>
#include <memory>

namespace nelvo {
namespace {

// A 30 ms decaying 2 kHz click, made in memory so no sound file ships.
QByteArray clickSamples(int rate) {
    // At 22050 Hz this gives 661 samples, or 1322 bytes of 16-bit mono.
    const int count = rate * 30 / 1000;
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto* samples = reinterpret_cast<qint16*>(bytes.data());
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        samples[i] = qint16(12000.0 * std::exp(-t * 150.0) * std::sin(2.0 * M_PI * 2000.0 * t));
    }
    return bytes;
}

}  // namespace

bool playSystemClick() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    auto* sink = new QAudioSink(device, format);
    // The sink reads from the buffer while playing, so the buffer is its child and goes when it
    // goes.
    auto* buffer = new QBuffer(sink);
    buffer->setData(clickSamples(format.sampleRate()));
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        // Idle means the buffer has run dry; deletion is deferred because the sink is still
        // emitting this signal.
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            sink->deleteLater();
        }
    });
    sink->start(buffer);
    return true;
}

}  // namespace nelvo

#endif  // _WIN32
