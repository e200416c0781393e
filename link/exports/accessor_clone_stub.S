/* Entered by the jump patched into a client copy routine, in place of its allocator call:
 *   0(%rsp) the object's size (push imm32), 8(%rsp) the source object (push rdi),
 *   16(%rsp) the return address into the copy routine's caller.
 * Allocates and fills the copy, hands it to the class's copy callback (entry 2 of the
 * source's method table) as callback(&copy, source), and returns copy to that caller.
 */
        .text
        .globl  accessor_clone_stub
        .hidden accessor_clone_stub
        .type   accessor_clone_stub, @function
accessor_clone_stub:
        .cfi_startproc
        .cfi_def_cfa_offset 24
        popq    %rax                    # size
        .cfi_adjust_cfa_offset -8
        popq    %rcx                    # source
        .cfi_adjust_cfa_offset -8
        pushq   %rbx
        .cfi_adjust_cfa_offset 8
        .cfi_offset %rbx, -16
        pushq   %r12
        .cfi_adjust_cfa_offset 8
        .cfi_offset %r12, -24
        pushq   %r13
        .cfi_adjust_cfa_offset 8
        .cfi_offset %r13, -32
        subq    $16, %rsp               # 0(%rsp): the copy's variable; calls stay aligned
        .cfi_adjust_cfa_offset 16
        movq    %rcx, %r12
        movq    %rax, %r13
        movq    %rax, %rdi
        call    malloc@PLT
        movq    %rax, (%rsp)
        testq   %rax, %rax
        jz      1f                      # no memory: the copy routine returns NULL
        movq    %rax, %rdi
        movq    %r12, %rsi
        movq    %r13, %rdx
        call    memcpy@PLT
        movq    %rsp, %rdi              # &copy
        movq    %r12, %rsi              # source
        movq    (%r12), %rax            # the source's method table
        call    *16(%rax)               # entry 2: the copy callback
1:
        movq    (%rsp), %rax
        addq    $16, %rsp
        .cfi_adjust_cfa_offset -16
        popq    %r13
        .cfi_adjust_cfa_offset -8
        popq    %r12
        .cfi_adjust_cfa_offset -8
        popq    %rbx
        .cfi_adjust_cfa_offset -8
        ret
        .cfi_endproc
        .size   accessor_clone_stub, .-accessor_clone_stub

        .section .note.GNU-stack,"",@progbits
