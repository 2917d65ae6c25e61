#pragma once
// The calls to the engine: its command channel and the operator's values.
#include "commlib/TrustedPeers.h"

namespace commlib {

// "comtaskrunner" [code] (codes up to 1000) or [code, text in viewList].
// A string answer shorter than maxSize is copied into viewList: 1; a longer
// one leaves it alone and gives its length. An int answer is the result.
// No answer: -1. A fault: -2 with the fault's text, cut to maxSize, in
// viewList; an answer of another kind: -2, viewList untouched. A sign-on
// (1001) answered with a slot makes the engine a trusted peer; a sign-off
// (1002) answered "1" forgets it.
int comTaskrunner(TrustedPeers& peers, char* viewList, int code, int maxSize, const char* host, int port);

// "setobjvalidx" [source, index, value or " " when empty]: the first answer
// element as int; -2 no answer; -3 a fault or an answer of another kind.
int taskRSetObjValue(int source, int index, const char* value, const char* host, int port);

}  // namespace commlib
