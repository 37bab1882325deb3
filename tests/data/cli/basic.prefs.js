// Mozilla User Preferences

user_pref("mail.account.account1.identities", "id1");
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.account.account3.identities", "id2,id3");
user_pref("mail.account.account3.server", "server3");
user_pref("mail.account.account4.identities", "id4");
user_pref("mail.account.account4.server", "server4");
user_pref("mail.accountmanager.accounts", "account3,account1,account2");
user_pref("mail.accountmanager.defaultaccount", "account3");
user_pref("mail.identity.id1.fullName", "Ann Lee");
user_pref("mail.identity.id1.useremail", "ann@example.org");
user_pref("mail.identity.id2.fullName", "Bob Ray");
user_pref("mail.identity.id2.useremail", "bob@example.net");
user_pref("mail.identity.id3.fullName", "Bob at work");
user_pref("mail.identity.id3.useremail", "bob.ray@example.com");
user_pref("mail.identity.id4.fullName", "Cy Dee");
user_pref("mail.identity.id4.useremail", "cy@example.org");
user_pref("mail.server.server1.hostname", "imap.example.org");
user_pref("mail.server.server1.name", "ann@example.org");
user_pref("mail.server.server2.hostname", "Local Folders");
user_pref("mail.server.server2.name", "Local Folders");
user_pref("mail.server.server3.hostname", "imap.example.net");
user_pref("mail.server.server3.name", "Bob's mail");
user_pref("mail.server.server4.hostname", "pop.example.org");
user_pref("mail.server.server4.name", "cy@example.org");
