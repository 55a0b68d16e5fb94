#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace lindquay::bench {

// A timer that should fire every 5 ms: the longest gap between two of its firings is how long
// the window left input unanswered. Main thread; an event loop must run.
class InputGapMeter {
public:
    InputGapMeter() {
        m_ticker.setInterval(5);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_longestMs =
                std::max(m_longestMs, static_cast<double>(m_sinceTick.nsecsElapsed()) / 1e6);
            m_sinceTick.restart();
            ++m_ticks;
        });
    }

    void start() {
        m_sinceTick.start();
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }
    // Starts a new phase: the longest gap is counted afresh.
    void reset() { m_longestMs = 0; }

    double longestMs() const { return m_longestMs; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    double m_longestMs = 0;
    int m_ticks = 0;
};

} // namespace lindquay::bench
