#pragma once
// SIGTERM and SIGINT end an interface program as "ENDPGM" does: the handler
// only sets a flag that the main loop reads at each turn.
namespace links {

void installStopSignals();
bool stopSignalled();

}  // namespace links
