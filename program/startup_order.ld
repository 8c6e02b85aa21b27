/* Gathers the code that a normal run executes into one stretch of the static executable.

   Start-up time is mostly page faults. Left in link order, that code is scattered over 1.1 MB of
   library text and faults nearly all of it in. Only speed depends on this list: a pattern that
   matches nothing is ignored, and code that is not listed stays in .text. To see what is missing:

     perf record -e page-faults -c 1 -d build/greeter && perf script -F addr,sym  */

SECTIONS {
  .text.startup : {
    /* Our own code, the entry point and every static initialiser. */
    *.cpp.o(.text .text.*) *Wrenfold.o(.text.*) *crt*.o(.text) *(.text.startup .text.startup.*)

    /* The C++ library: new and delete, the standard stream objects, and their classic locale. */
    *(.text._Znwm .text._ZdlPv* .text._ZNSt18condition_variable*)
    *(.text._ZNSt8ios_base* .text._ZNSt9basic_ios* .text.*stdio_sync_filebuf*4syncEv)
    *(.text.*5flushEv .text.*6sentryC2* .text.*uncaught_exception* .text.__cxa_get_globals)
    *(.text._ZNSt6locale* .text._ZNKSt6locale* .text._ZSt9???_facet* .text.*_M_initialize_*)
    *(.text._ZNSt5ctypeI?EC2* .text.*_M_convert_to_wmask* .text._ZNSt7codecvt*C2Em)
    *(.text.*8messagesI?EC2Em .text._ZNSt11__timepunctI?EC2* .text.*constant_init*)
    *(.text.__dynamic_cast .text.*__do_dyncast*)

    /* The C library's own start and exit. */
    *:libc-*.o(.text) *:libc_*.o(.text) *:init-*.o(.text) *:*-conf.o(.text) *:*exit.o(.text)
    *:dl-debug.o(.text) *:dl-early_allocate.o(.text) *:dl-find_object.o(.text) *:dl-load.o(.text)
    *:dl-lookup.o(.text) *:dl-object.o(.text) *:dl-origin.o(.text) *:dl-profstub.o(.text)
    *:dl-reloc*.o(.text) *:dl-setup_hash.o(.text) *:dl-support.o(.text) *:dl-tls*.o(.text)
    *:dl-tunables.o(.text) *:*setjmp.o(.text) *:sigjmp.o(.text) *:cleanup_compat.o(.text)
    KEEP(*(SORT_NONE(.fini)))

    /* Its heap, locks, buffered output, locale and system calls. */
    *:malloc.o(.text) *:*brk.o(.text) *:pthread_cond_*.o(.text) *:pthread_mutex_*.o(.text)
    *:pthread_key_create.o(.text) *:pthread_once.o(.text)
    *:iofputs.o(.text) *:iofflush.o(.text) *:fileops.o(.text) *:genops.o(.text)
    *:filedoalloc.o(.text) *:isatty.o(.text) *:tcgetattr.o(.text)
    *:???locale.o(.text) *:ctype-info.o(.text) *:gconv_simple.o(.text)
    *:btowc.o(.text) *:wctob.o(.text) *:wctype_l.o(.text)
    *:open64*.o(.text) *:read.o(.text) *:write.o(.text) *:close.o(.text) *:*_nocancel.o(.text)
    *:fstat*.o(.text) *:mprotect.o(.text) *:sig*.o(.text) *:sysconf.o(.text) *:get*.o(.text)

    /* Its string functions: all the selectors, which run at load, and the variants that current
       processors select of those that are called. */
    *:*chr.o(.text) *:*cmp.o(.text) *:*cpy.o(.text) *:*len.o(.text) *:*memset.o(.text)
    *:memmove.o(.text) *:strchrnul.o(.text) *:str*spn.o(.text) *:strpbrk.o(.text) *:strstr.o(.text)
    *:strcasecmp_l.o(.text) *:strncase.o(.text) *:strncase_l.o(.text) *:strtoul*.o(.text)
    *:mem*.o(.text.avx .text.evex*) *:strcmp-*.o(.text.avx .text.evex)
    *:strlen-*.o(.text.avx .text.evex) *:strrchr-*.o(.text.avx .text.evex)
  }
}
INSERT BEFORE .text;
