/* The empty program that the start-up of one moment is measured against, linked dynamically as the
 * program is: with libc and libm, and also with liberfa (the libraries that the program loads). */
int main(void) { return 0; }
