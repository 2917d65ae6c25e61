// OVCompile <project source> [language file prefix]
#include <cstdio>
#include <string>

#include "compiler/CompilerDriver.h"
#include "compiler/StatementCompiler.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: OVCompile <project source> [language file prefix]\n");
        return compiler::exitStatus(-2);
    }
    compiler::NoStatementCompiler statements;
    int result = compiler::runCompiler(argv[1], argc > 2 ? argv[2] : "", statements);
    return compiler::exitStatus(result);
}
