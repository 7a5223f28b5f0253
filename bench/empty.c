/* The empty program that the start-up of one moment is measured against (linked statically). */
int main(void) { return 0; }
