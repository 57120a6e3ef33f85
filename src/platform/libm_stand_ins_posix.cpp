// The three functions of the C maths library that the Linux zt links: fmod (pugixml's XPath
// "mod") and the rounding-mode pair (libstdc++'s std::from_chars for floating point). The
// link of zt sends them here (-Wl,--wrap, see src/CMakeLists.txt), so no run loads libm:
// that is a tenth of the dynamic loader's work and ten page faults at every start. They do
// what glibc's own do on x86-64, the only processor they are built for.
#if defined(__x86_64__)

extern "C" {

// The remainder of x / y with the sign of x, exact: the x87 partial remainder, repeated
// while it reports the reduction unfinished (C2). A NaN, an infinite x or a zero y gives NaN.
double __wrap_fmod(double x, double y) {
  long double remainder = x;
  const long double divisor = y;
  unsigned short status = 0;
  do {
    __asm__("fprem\n\tfnstsw %0" : "=a"(status), "+t"(remainder) : "u"(divisor));
  } while ((status & 0x400) != 0);
  return static_cast<double>(remainder);
}

// FE_TONEAREST 0, FE_DOWNWARD 0x400, FE_UPWARD 0x800, FE_TOWARDZERO 0xc00: the rounding bits
// of the x87 control word, and three bits higher those of SSE's MXCSR.
int __wrap_fegetround() {
  unsigned short control = 0;
  __asm__("fnstcw %0" : "=m"(control));
  return control & 0xc00;
}

int __wrap_fesetround(int round) {
  if ((round & ~0xc00) != 0) return 1;
  unsigned short control = 0;
  __asm__("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0xc00) | round);
  __asm__ volatile("fldcw %0" : : "m"(control));
  unsigned int sse = 0;
  __asm__("stmxcsr %0" : "=m"(sse));
  sse = (sse & ~0x6000u) | (static_cast<unsigned int>(round) << 3);
  __asm__ volatile("ldmxcsr %0" : : "m"(sse));
  return 0;
}

}  // extern "C"

#endif
