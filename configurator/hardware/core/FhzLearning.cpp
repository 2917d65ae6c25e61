/*
 * Runs a learning session through the FHZ interface programs. prepare() starts in learning mode
 * what the project's interfaces call for, then registers with each program; close() withdraws the
 * registrations first, then stops the programs and restarts them if the engine runs here. The four
 * flags carry the state between the two, so close() leaves alone whatever they do not mark.
 */
#include "configurator/hardware/core/FhzLearning.h"

#include "configurator/model/Operations.h"

namespace hardware {

bool FhzLearning::connect(const char* id, int port, bool& flag,
                          const std::function<void(const std::string&)>& status) {
  // Without a hardware object the result counts as 2, which ends in the gateway error box.
  const int r = hw_ ? hw_->BuildConnectionToCommonInterface(id, port) : 2;
  if (r == 0) {
    if (status) status(kConnectingStatus);
    flag = true;
    return true;
  }
  port_.error(r == 1 ? kServerStartMsg : kGatewayConnectError);
  return false;
}

bool FhzLearning::prepare(const std::function<void(const std::string&)>& status) {
  model::CountFhzInterfaces(p_);
  const bool lan = p_.FhzLanIfCount > 0, pc = p_.FhzOtherIfCount > 0;
  FhzPrograms* programs = hw_ ? hw_->fhzPrograms() : nullptr;
  if (programs && !p_.Einst.TaskRInCent) {
    if (lan && programs->startLearning(FhzProgram::Fhz2000)) Learning2000 = true;
    if (pc && programs->startLearning(FhzProgram::Fhz1xxx)) Learning1xxx = true;
  }
  bool any = false;
  if (lan) any = connect("10070", kFhz2000Port, ConfigConnect2000, status) || any;
  // connect() stands left of || so that this registration is attempted even after the first one
  // succeeded.
  if (pc) any = connect("10071", kFhz1xxxPort, ConfigConnect1xxx, status) || any;
  return any;
}

void FhzLearning::close() {
  if (hw_ && ConfigConnect2000) hw_->DisConnectFromCommonInterface(kFhz2000Port);
  if (hw_ && ConfigConnect1xxx) hw_->DisConnectFromCommonInterface(kFhz1xxxPort);
  ConfigConnect2000 = ConfigConnect1xxx = false;
  FhzPrograms* programs = hw_ ? hw_->fhzPrograms() : nullptr;
  if (!programs) return;
  const bool restart = hw_->engineOnPC();
  if (Learning2000) {
    programs->stop(FhzProgram::Fhz2000);
    if (restart) programs->StartFHZ2000Service();
  }
  if (Learning1xxx) {
    programs->stop(FhzProgram::Fhz1xxx);
    if (restart) programs->StartFHZ1xxxService();
  }
  Learning2000 = Learning1xxx = false;
}

}  // namespace hardware
