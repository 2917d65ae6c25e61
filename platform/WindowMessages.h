#pragma once
// Messages posted to a host window from another thread (the counterpart of
// PostMessage). A window handle is the address of a MessageReceiver that the
// host owns; the layout is plain C so that a handle can cross the boundary
// of a shared library built on its own.
//
// Contract for the receiver's post function:
// - it may be called from any thread, at any time while the handle is
//   registered with a sender;
// - it only queues the message for the window's own thread (a Qt host makes
//   a queued call to its GUI thread) and returns at once;
// - it never calls back into the sender.
#include <cstdint>
#include <functional>

namespace platform {

using WindowHandle = std::intptr_t;

struct MessageReceiver {
  void (*post)(void* context, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  void* context;
};

inline WindowHandle windowHandleOf(MessageReceiver* receiver) {
  return reinterpret_cast<WindowHandle>(receiver);
}

// Hands the message to the receiver behind handle; false for the handle 0
// or a receiver without a post function.
bool postMessage(WindowHandle handle, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// A receiver that calls a function; the function must keep the contract
// above. The object must outlive every sender that holds its handle.
class FunctionReceiver {
 public:
  using Handler = std::function<void(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

  explicit FunctionReceiver(Handler handler);
  FunctionReceiver(const FunctionReceiver&) = delete;
  FunctionReceiver& operator=(const FunctionReceiver&) = delete;

  WindowHandle handle() { return windowHandleOf(&receiver_); }

 private:
  static void forward(void* context, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  MessageReceiver receiver_;
  Handler handler_;
};

}  // namespace platform
