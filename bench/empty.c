/* The empty program that the start-up of one moment is measured against (linked with libc and libm,
 * dynamically, as the program is). */
int main(void) { return 0; }
