#pragma once
// The one place the system clock is read, behind a seam that tests can replace.

struct Clock_Reading {
    int year, month, day;                  // local civil date
    int hour, minute, second, hundredths;  // local time of day
};

using Clock_Source = Clock_Reading (*)();

Clock_Reading Read_System_Clock();           // through the current source
void Set_Clock_Source(Clock_Source source);  // nullptr restores the system clock
