# Part of Tarnwick, under the MIT licence (see LICENSE).
# Turns a text file into a C++ source holding it as one string.
file(READ "${INPUT}" content)
string(REPLACE "\r" "" content "${content}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n"
     "namespace tw {\nextern const char* const kTriplexFontText;\n"
     "const char* const kTriplexFontText = R\"JHF(${content})JHF\";\n}  // namespace tw\n")
