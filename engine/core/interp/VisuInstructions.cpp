// B1 41, 42, 43: $PLAY, $STARTWIN, $TEXTTOSPEECH hand an instruction text to
// the signed-on visualisation clients through push list B, and the text as
// "*TTS=" to the signed-on apps.
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/Statements.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

inline constexpr int kResultBadInstruction = -9065;

int sendVisuInstruction(Interpreter& it, const char* prefix) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  bool ok = false;
  const ValueRecord text = evaluateExpression(it, ValueType::Text, ok);
  it.skipIf(bc::kCloseParen);
  if (!ok || text.type != ValueType::Text || !text.text) return kResultBadInstruction;
  // A full list takes nothing; the statement still goes on.
  if (it.state.counts.signedOnVisu.load() > 0) it.state.pushListB.push(prefix + *text.text, kPushListBWait);
  if (it.state.counts.appClients.load() > 0) it.state.apps.append("*TTS=\"" + *text.text + "\"%06");
  return 1;
}

}  // namespace engine::interp
