// The one place where this program sets a signal's action (POSIX only; signals_posix.cpp
// holds it). Each action installed here is a link of its signal's chain: it remembers the
// action it replaced, and putting it back restores that one. Links may be put back in any
// order: one that goes while a later one is still in place hands what it had replaced on to
// that later one, so every action found comes back once the last link over it goes. A
// handler may hand its signal on to what its link replaced, one of this program's own or not.
#pragma once

#include <signal.h>

namespace zt::platform::signal_chain {

using Handler = void (*)(int signal, siginfo_t* info, void* context);

// One installed action, until it is put back; empty when the system refused it (or the
// chain of that signal is full), and then nothing was changed.
struct Link {
  int signal = 0;
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

// Catches the signal with the handler (with the signal's details, system calls restarted, no
// other signal blocked) over whatever is in place.
Link Install(int signal, Handler handler);
// The signal's default action over whatever is in place.
Link InstallDefault(int signal);
// Puts back what the link replaced (see above), and empties the link; an empty one does
// nothing.
void PutBack(Link& link);

// Whether the signal is ignored now (SIG_IGN in place).
bool IgnoredNow(int signal);

// What a handler's HandOn met below its link.
enum class HandedTo {
  kOwn,          // one of this program's own handlers, installed here, which took the signal
  kOther,        // a handler that was in place before this program's, which took it
  kIgnored,      // nothing: the signal was ignored
  kDefault,      // the default action, which takes the signal once the handler returns
  kRaisedAgain,  // the link was put back: what is in place takes it once the handler returns
};
// Async-signal-safe, for the handler `self` while it runs for `signal`: gives the signal to
// the action that the latest link installing that handler replaced, as it stands now; where
// that is the handler itself again (linked twice), to the first action below that is not,
// the default where none is. A handler is called with the same details; the default action
// is put in place for good and the signal raised again, to be taken as the handler returns
// (the end of the process, for the signals that end it). Where that link has been put back
// meanwhile, the signal is raised again for what is in place then. SIG_DFL and SIG_IGN are
// themselves whatever flags they carry.
HandedTo HandOn(Handler self, int signal, siginfo_t* info, void* context);

}  // namespace zt::platform::signal_chain
