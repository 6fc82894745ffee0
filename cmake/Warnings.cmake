# Warning and sanitizer flags shared by every target of the project.
add_library(pelinor_options INTERFACE)
target_compile_options(pelinor_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(PELINOR_WERROR)
  target_compile_options(pelinor_options INTERFACE -Werror)
endif()
if(PELINOR_SANITIZE)
  target_compile_options(pelinor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pelinor_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build (clang only): every library carries libFuzzer's coverage
# hooks and both sanitizers; the fuzz targets add libFuzzer's own main.
if(PELINOR_FUZZ)
  target_compile_options(pelinor_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -gline-tables-only)
  target_link_options(pelinor_options INTERFACE -fsanitize=address,undefined)
endif()
# Qt's headers keep the deprecated API of older releases; we build against 6.4 exactly.
target_compile_definitions(pelinor_options INTERFACE QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_UP_TO=0x060400)
