#include "engine/services/ExecutionAccess.h"

#include <thread>

namespace engine::services {

ExecutionAccess::Run::Run(ExecutionAccess& access, interp::Interpreter& it)
    : access_(access), it_(it), lock_(access.mutex_) {
  access_.running_ = &it;
  it.sleepMs = [this](std::int64_t ms) {
    lock_.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    lock_.lock();
  };
}

ExecutionAccess::Run::~Run() {
  if (!lock_.owns_lock()) lock_.lock();
  access_.running_ = nullptr;
  it_.sleepMs = [](std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

}  // namespace engine::services
