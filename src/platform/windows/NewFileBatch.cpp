#include "platform/NewFileBatch.h"

namespace lindquay {

// Windows makes each file itself: no file is taken.
struct NewFileBatch::Queue {
    std::vector<Outcome> outcomes;
};

NewFileBatch::NewFileBatch(const OpenRoot&) : m_queue(std::make_unique<Queue>()) {}

NewFileBatch::~NewFileBatch() = default;

bool NewFileBatch::add(std::string_view) {
    return false;
}

bool NewFileBatch::isFull() const {
    return false;
}

const std::vector<NewFileBatch::Outcome>& NewFileBatch::send() {
    return m_queue->outcomes;
}

bool NewFileBatch::isBatched() const {
    return false;
}

} // namespace lindquay
