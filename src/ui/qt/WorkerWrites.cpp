#include "ui/qt/WorkerWrites.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>

namespace lindquay {

namespace {
constexpr std::chrono::milliseconds kFrame(16);
} // namespace

WorkerWrites::WorkerWrites(PostedWrites::ApplyCaption applyCaption,
                           PostedWrites::ApplyEnabled applyEnabled)
    : m_writes(std::move(applyCaption), std::move(applyEnabled), [this] {
          // Writes that arrive within one frame are drawn together.
          QMetaObject::invokeMethod(
              this, [this] { QTimer::singleShot(kFrame, this, [this] { m_writes.flush(); }); },
              Qt::QueuedConnection);
      }) {}

} // namespace lindquay
