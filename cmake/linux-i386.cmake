# The portable core and its unit tests as a static 32-bit Linux program, run under qemu-i386
# (this kernel cannot start 32-bit programs itself): sizes, layouts and arithmetic at the
# users' pointer size. GoogleTest is built from its sources, as the system's is 64-bit.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
set(SNAPKIN_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
# OpenSSL's libcrypto for the fake desktop: the i386 one (libssl-dev:i386), statically, never
# the host's that pkg-config names.
set(OPENSSL_USE_STATIC_LIBS TRUE)
set(OPENSSL_CRYPTO_LIBRARY /usr/lib/i386-linux-gnu/libcrypto.a CACHE FILEPATH "" FORCE)
set(OPENSSL_SSL_LIBRARY /usr/lib/i386-linux-gnu/libssl.a CACHE FILEPATH "" FORCE)
set(OPENSSL_INCLUDE_DIR /usr/include CACHE PATH "" FORCE)
