#include "compiler/lang/tests/LangProject.h"

#include <fstream>
#include <sstream>

#include "compiler/LanguageFiles.h"
#include "compiler/Numbering.h"
#include "compiler/ObjectBlockReader.h"
#include "compiler/statements/ObjectCompiler.h"

namespace compiler::lang::testing {

namespace {

TOVObject* addObject(CompilerState& state, const std::string& name, const std::vector<std::string>& attributes,
                     const std::vector<std::string>& lines = {}) {
    TOVObject* object = nullptr;
    readObjectHeader(state, name, object);
    bool statementMode = false;
    for (const std::string& a : attributes) readObjectAttribute(state, *object, a, statementMode);
    readObjectAttribute(state, *object, "#CREATE", statementMode);
    for (const std::string& l : lines) readObjectLine(state, *object, l);
    return object;
}

}  // namespace

LangProject::LangProject(Language language) {
    state.languagePrefix = kLangDir;
    readCompLang1(state);
    if (language == Language::German) {
        readCompLang2(state);
        readCompLang3(state);
        readCompLangKeys(state);
    }
    const std::vector<std::string> sw = {"OK=U", "OTI=Schalter;1Z:aus;2Z:an", "OT=Schalter"};
    addObject(state, "Flurlicht", sw);
    addObject(state, "Dielenlicht", sw);
    addObject(state, "Licht2", sw);
    addObject(state, "Licht_Kueche", sw);
    addObject(state, "Tuer", {"OK=U", "OTI=TuerFenster;1Z:geschlossen;2Z:offen", "OT=TuerFenster"});
    addObject(state, "Rollo", {"OK=U", "OTI=Rolllade;1Z:oben;2Z:viertel;3Z:halb;4Z:dreiviertel;5Z:unten"});
    addObject(state, "Haustuer", {"OK=U", "OTI=Keymatic;1Z:entriegelt;2Z:verriegelt;3Z:T\xFCr ge\xF6" "ffnet"});
    addObject(state, "Sollwert", {"OK=N", "SV=21,5"});
    addObject(state, "Temperatur", {"OK=N", "SV=20,0"});
    addObject(state, "Meldung", {"OK=N", "SV=1"});
    addObject(state, "Laufschrift", {"OK=S"});
    addObject(state, "AnzeigeSA", {"OK=S"});
    addObject(state, "Display", {"OK=U"});
    addObject(state, "Heizung", {"OK=U", "ODC=10010"}, {"*V=Solltemperatur;Zahl;21,0;-2;21.0"});
    addObject(state, "Makro1", {"OK=M"});
    // Named like a clock word and like the first word of a phrase.
    addObject(state, "Monat", {"OK=N"});
    addObject(state, "Makro", {"OK=M"});
    addObject(state, "Testmakro", {"OK=M"}, {"*V=Uhr;Zeit;;-4", "*V=Zaehler;Zahl;0;-1"});
    numberObjects(state);
    state.lastVariableIndex = numberVariables(state) - 1;
    resolveVariableOwners(state);
    state.codeBuffer.assign(4000, 0);
}

CompileResult LangProject::compile(const std::vector<std::string>& lines) {
    TOVObject& o = *state.objects.at(static_cast<std::size_t>(findObject(state, "TESTMAKRO")));
    o.programLines.clear();
    for (const std::string& l : lines) readObjectLine(state, o, "*P=" + l);
    state.codePosition = 0;
    state.reportLines.clear();
    CompileResult r;
    r.code = statements::compileObject(state, o);
    r.bytes = o.byteCode;
    r.report = state.reportLines;
    return r;
}

}  // namespace compiler::lang::testing
