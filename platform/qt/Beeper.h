#pragma once
// The two beeps of the controls, the platform's default sound and its
// error sound, through one process-wide Beeper that tests replace.
namespace platform::qt {

enum class Beep { Default, Error };

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep(Beep kind);  // the system's bell for both

  // The beeper in use; install(nullptr) restores the system's.
  static Beeper& current();
  static void install(Beeper* beeper);
};

inline void beep(Beep kind) {
  Beeper::current().beep(kind);
}

}  // namespace platform::qt
