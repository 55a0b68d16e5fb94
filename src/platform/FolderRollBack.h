#pragma once

#include <shared_mutex>

namespace lindquay {

// A call that makes folders level by level may remove the empty levels it made itself when a
// later level fails, while another call (another worker) has found such a level, counted it as
// there, or is about to put something into it. Such a call holds this lock alone from its first
// level to its last or its roll-back; a call that makes one level at most holds it shared. So
// no call finds a level that may still be rolled back.
std::shared_mutex& folderRollBackLock();

} // namespace lindquay
