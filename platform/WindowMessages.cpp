/*
 * Turns an integer handle back into a receiver and calls its post function in the caller's own
 * thread; FunctionReceiver fits a std::function to that plain C callback.
 */
#include "platform/WindowMessages.h"

#include <utility>

namespace platform {

bool postMessage(WindowHandle handle, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  auto* receiver = reinterpret_cast<MessageReceiver*>(handle);
  if (receiver == nullptr || receiver->post == nullptr) return false;
  receiver->post(receiver->context, message, wParam, lParam);
  return true;
}

FunctionReceiver::FunctionReceiver(Handler handler)
    : receiver_{&forward, this}, handler_(std::move(handler)) {}

void FunctionReceiver::forward(void* context, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // context is the address the constructor stored in receiver_, so a copied object would still
  // forward to the original.
  auto* self = static_cast<FunctionReceiver*>(context);
  if (self->handler_) self->handler_(message, wParam, lParam);
}

}  // namespace platform
